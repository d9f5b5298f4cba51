/*
 * Changes the working folder, the file size limit or folder rights in a constructor and undoes it
 * in the destructor, so that tests can provoke disk errors. These settings reach beyond the
 * object, so nested ones must end in reverse order.
 */
#include "support/disk.h"

#include "platform/output_file.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace lumbrix::test {
namespace {

// Changes folders only, at every depth; files keep their own rights.
void SetFolderRights(const fs::path& folder, fs::perms rights)
{
    fs::permissions(folder, rights);
    for (const fs::path& path : fs::directory_iterator(folder)) {
        if (fs::is_directory(path))
            SetFolderRights(path, rights);
    }
}

} // namespace

ScratchFolder::ScratchFolder()
{
    // mkdtemp replaces the six X in place, so they must stay last and the string must be writable.
    std::string name = (fs::temp_directory_path() / "lumbrix tëst XXXXXX").string();
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot create " + name);
    folder = name;
    fs::current_path(folder);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Leaves the folder before removing it. The error codes keep the destructor from throwing.
    fs::current_path(previous, ignored);
    fs::remove_all(folder, ignored);
}

fs::path ScratchFolder::write(const fs::path& relative, ByteView bytes) const
{
    fs::path file = folder / relative;
    fs::create_directories(file.parent_path());
    WriteFile(file, bytes);
    return file;
}

fs::path ScratchFolder::write(const fs::path& relative, std::string_view text) const
{
    return write(relative, AsBytes(text));
}

FullDisk::FullDisk(std::size_t room)
{
    // With the signal ignored, a write beyond the limit fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit drops. Lowering the hard one could not be undone without privileges.
    const rlimit limit{room, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    ::setrlimit(RLIMIT_FSIZE, &previous);
}

ReadOnlyFolder::ReadOnlyFolder(fs::path path) : folder(std::move(path))
{
    constexpr uid_t Nobody = 65534;
    SetFolderRights(folder, fs::perms{0555});
    // Rights do not bind the superuser, so this thread's file access switches to another user,
    // after the rights are set.
    if (::geteuid() == 0)
        ::setfsuid(Nobody);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    ::setfsuid(::geteuid());
    // Needs the thread's own identity back first, since the other user may not change these
    // rights.
    SetFolderRights(folder, fs::perms{0755});
}

std::map<fs::path, std::string> ReadFolder(const fs::path& folder)
{
    std::map<fs::path, std::string> files;
    for (const fs::path& path : fs::recursive_directory_iterator(folder)) {
        if (IsFile(path) && path.filename() != "log.txt")
            files[path] = ReadText(path);
    }
    return files;
}

std::string ReadText(const fs::path& path)
{
    const std::optional<Bytes> bytes = ReadFile(path);
    if (!bytes)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(AsText(*bytes));
}

} // namespace lumbrix::test
