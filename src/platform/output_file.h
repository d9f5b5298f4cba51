#pragma once

// The one way to write a file: under a temporary name, checked, then renamed. A write that fails
// throws `FileError` and leaves an earlier file of that name as it was.

#include "platform/files.h"

#include <stdexcept>
#include <string>

namespace lumbrix {

/// A file could not be written; `what` names it and says why, in words for the user.
class FileError : public std::runtime_error {
public:
    FileError(const fs::path& file, std::string_view why);

    fs::path path;
    /// Not translated yet.
    std::string reason;
};

/// For a file that is written piece by piece. Unless `commit` succeeds, it leaves no trace.
class OutputFile {
public:
    explicit OutputFile(fs::path path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void write(ByteView bytes);

    /// Moves the place of the next `write` to `offset` bytes from the start.
    void seek(std::uint64_t offset);

    /// Gives the finished file its name.
    void commit();

private:
    [[noreturn]] void throwSystemError() const;

    fs::path target;
    fs::path temporary;
    int descriptor = -1;
};

void WriteFile(const fs::path& path, ByteView bytes);
void WriteFile(const fs::path& path, std::string_view text);

/// Creates the folders that an archive's folder name stands for below `base`, and `base` itself,
/// and returns the innermost. A failure shows when a file is written there.
fs::path MakeDirectories(const fs::path& base, std::string_view archiveFolder);

} // namespace lumbrix
