#pragma once

#include "platform/bytes.h"

#include <StormLib.h>

#include <string>

namespace lumbrix::reader {

/// A file's content, or why it cannot be used.
struct FileContent {
    Bytes bytes;
    /// Empty when the bytes are the file's own; else a phrase for the log.
    std::string damage;
};

/// Reads the files of one open archive, checking what StormLib would trust.
class ArchiveFiles {
public:
    /// `mpq` is open with its updates attached; `descriptor` is the archive's own file, open for
    /// reading.
    ArchiveFiles(HANDLE mpq, int descriptor) : mpq(mpq), descriptor(descriptor) {}

    /// Reads a file of the archive whole. One larger than `bound` bytes is refused unread.
    FileContent read(HANDLE file, std::size_t bound);

private:
    HANDLE mpq;
    int descriptor;
};

} // namespace lumbrix::reader
