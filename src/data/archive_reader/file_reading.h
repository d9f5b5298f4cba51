#pragma once

// Reading the files of an archive in the archive reader. StormLib finds a file and says where its
// entry lies; the bytes of the archive's own entries are read and checked here, because StormLib
// trusts every byte of them.

#include "data/archive_reader/file_checksums.h"
#include "platform/bytes.h"

#include <StormLib.h>

#include <cstdint>
#include <optional>
#include <string>

namespace lumbrix::reader {

/// A file's content, or why it cannot be used.
struct FileContent {
    Bytes bytes;
    /// Empty when the bytes are the file's own; else a phrase for the log, such as "sector 3 does
    /// not decompress".
    std::string damage;
};

/// Reads the files of one open archive, checking what StormLib would trust.
class ArchiveFiles {
public:
    /// `mpq` is open (flags `ArchiveOpenFlags` of data/archive_flags.h) with its updates attached;
    /// `descriptor` is the archive's own file, open read-only. Neither is owned.
    ArchiveFiles(HANDLE mpq, int descriptor);

    /// Reads a file opened with SFileOpenFileEx(mpq, name, SFILE_OPEN_FROM_MPQ, ...) whole. One
    /// larger than `bound` bytes is refused without being read.
    FileContent read(HANDLE file, std::size_t bound);

private:
    /// Reads an entry of this archive from `descriptor`, checked in itself but not against
    /// `(attributes)`.
    FileContent readOwn(HANDLE file, std::uint32_t size);
    const FileChecksums& checksums();

    HANDLE mpq;
    int descriptor;
    std::string name;
    std::uint64_t headerOffset = 0;
    std::uint32_t sectorSize = 0;
    std::optional<FileChecksums> kept;
};

} // namespace lumbrix::reader
