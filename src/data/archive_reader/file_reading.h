#pragma once

// Reading the files of an archive in the archive reader. StormLib finds a file and says where its
// entry lies; the bytes of the archive's own entries are read and checked here, because StormLib
// trusts every byte of them.

#include "data/archive_reader/entry_reading.h"
#include "data/archive_reader/file_checksums.h"
#include "data/archive_reader/patch_header.h"

#include <StormLib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumbrix::reader {

/// An update that is attached to the archive, opened alone as well, so that its patches can be
/// read as they lie.
struct Update {
    /// The path that it was attached by, which names it in patch chains.
    std::string path;
    /// Those that it was attached with, in the order of attaching, such as "base" and "enUS".
    std::vector<std::string> prefixes;
    /// The update opened alone (flags `ArchiveOpenFlags`), and its own file, open read-only.
    /// Neither is owned.
    HANDLE mpq;
    int descriptor;
};

/// Reads the files of one open archive, checking what StormLib would trust.
class ArchiveFiles {
public:
    /// `mpq` is open (flags `ArchiveOpenFlags` of data/archive_flags.h) with `updates` attached;
    /// `descriptor` is the archive's own file, open read-only. Neither is owned.
    ArchiveFiles(HANDLE mpq, int descriptor, const std::vector<Update>& updates = {});

    /// Reads a file opened with SFileOpenFileEx(mpq, name, SFILE_OPEN_FROM_MPQ, ...) and hands its
    /// bytes to `take` as they are read. One larger than `bound` bytes is refused without being
    /// read. Returns an empty phrase when the whole file was handed on, every byte its own; else
    /// what is damaged, such as "does not match its CRC32", and what was handed on is no file's.
    std::string read(HANDLE file, std::size_t bound, const Pieces& take);

private:
    /// The archive, or one of its updates.
    struct Source {
        std::string path;
        std::vector<std::string> prefixes;
        HANDLE mpq;
        int descriptor;
        std::uint64_t headerOffset;
        std::uint32_t sectorSize;
        std::optional<FileChecksums> kept;
    };

    Source* sourceNamed(const std::string& path);
    std::string readChecked(Source& source, HANDLE file, std::uint32_t size, std::size_t bound,
                            const Pieces& take);
    std::string readPatched(HANDLE file, const std::vector<std::string>& chain, std::uint32_t size,
                            std::size_t bound, const Pieces& take);
    std::string checkLinks(HANDLE file, const std::vector<std::string>& chain, std::size_t bound,
                           PatchHeader& last);
    static std::string readPatch(const Source& update, HANDLE patch, std::size_t bound,
                                 PatchHeader& header);
    static std::string readOwn(const Source& source, HANDLE file, std::uint32_t size,
                               const Pieces& take);
    /// Read once, with the bound of the first read that needs them.
    static const FileChecksums& checksums(Source& source, std::size_t bound);

    /// The archive first, then its updates.
    std::vector<Source> sources;
};

} // namespace lumbrix::reader
