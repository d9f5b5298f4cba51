#pragma once

#include "platform/files.h"

#include <sys/resource.h>

#include <map>
#include <string>

namespace lumbrix::test {

/// A new empty folder, which is the working folder until it is removed again. Its name has a blank
/// and a non-ASCII letter, so that every test that uses it also tries those.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const fs::path& path() const { return folder; }
    fs::path operator/(const fs::path& relative) const { return folder / relative; }

    /// Writes a file and the folders above it; returns its full path.
    fs::path write(const fs::path& relative, ByteView bytes) const;
    fs::path write(const fs::path& relative, std::string_view text) const;

private:
    fs::path previous = fs::current_path();
    fs::path folder;
};

/// While it lives, no file of this process grows beyond `room` bytes, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(std::size_t room = 0);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit previous{};
};

/// While it lives, this thread can create nothing in the folder or below it, even as the superuser.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path path);
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder();

private:
    fs::path folder;
};

/// The content of every file in the folder and below it, but for the program's log.
std::map<fs::path, std::string> ReadFolder(const fs::path& folder);

/// The content of a file; throws when it cannot be read.
std::string ReadText(const fs::path& path);

} // namespace lumbrix::test
