/*
 * Writes files so that the target changes only as a whole. The constructor opens a temporary file,
 * `write` and `seek` work on that, and `commit` renames it over the target. An `OutputFile`
 * destroyed without a successful commit removes the temporary file and leaves the target alone.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace lumbrix {

FileError::FileError(const fs::path& file, std::string_view why)
    : std::runtime_error(fmt::format("Could not write \"{}\": {}", file.string(), why)), path(file),
      reason(why)
{
}

OutputFile::OutputFile(fs::path path) : target(std::move(path))
{
    // Renaming would replace a write-protected file, which opening it would not.
    if (IsFile(target) && ::access(target.c_str(), W_OK) != 0)
        throwSystemError();

    // Beside the target, because a rename is atomic only within one file system.
    for (int attempt = 0; descriptor < 0; ++attempt) {
        // O_EXCL makes `open` fail if the name is taken, and the loop then tries the next number.
        temporary = target.parent_path() / fmt::format(".lumbrix-{}-{}.tmp", ::getpid(), attempt);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            throwSystemError();
    }
}

OutputFile::~OutputFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
    if (!temporary.empty())
        ::unlink(temporary.c_str());
}

void OutputFile::write(ByteView bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        // The system may take fewer bytes than offered, so the rest goes round again.
        if (written >= 0)
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            throwSystemError();
    }
}

void OutputFile::seek(std::uint64_t offset)
{
    if (::lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) < 0)
        throwSystemError();
}

void OutputFile::commit()
{
    // Closing can report a write that failed late, and then the rename is skipped. The descriptor
    // is set to -1 first, so the destructor does not close it a second time.
    if (::close(std::exchange(descriptor, -1)) != 0 ||
        ::rename(temporary.c_str(), target.c_str()) != 0)
        throwSystemError();
    // Tells the destructor that there is nothing left to remove.
    temporary.clear();
}

void OutputFile::throwSystemError() const
{
    throw FileError(target, std::generic_category().message(errno));
}

void WriteFile(const fs::path& path, ByteView bytes)
{
    OutputFile file(path);
    file.write(bytes);
    file.commit();
}

void WriteFile(const fs::path& path, std::string_view text)
{
    WriteFile(path, AsBytes(text));
}

fs::path MakeDirectories(const fs::path& base, std::string_view archiveFolder)
{
    fs::path folder = DiskPath(base, archiveFolder);
    // Errors are dropped, so the returned folder may not exist.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

} // namespace lumbrix
