#include "support/disk.h"

#include "platform/output_file.h"

#include <csignal>
#include <cstdlib>

namespace lumbrix::test {

ScratchFolder::ScratchFolder()
{
    std::string name = (fs::temp_directory_path() / "lumbrix tëst XXXXXX").string();
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot create " + name);
    folder = name;
    fs::current_path(folder);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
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
    const rlimit limit{room, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    ::setrlimit(RLIMIT_FSIZE, &previous);
}

std::string ReadText(const fs::path& path)
{
    const std::optional<Bytes> bytes = ReadFile(path);
    if (!bytes)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(AsText(*bytes));
}

} // namespace lumbrix::test
