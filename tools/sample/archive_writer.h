#pragma once

#include "platform/files.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lumbrix::sample {

/// The content of files by their archive names.
using Files = std::map<std::string, Bytes>;

/// The kinds of header that an archive may have. The program opens those of versions 1 and 2 at
/// once, and tries the newer ones out first.
enum class ArchiveHeader { Version1, Version2, Version3, Version4 };

/// How one file is stored. The defaults are those of the sample game: sectors, each compressed
/// with zlib.
struct FileOptions {
    /// StormLib's mask of compressions (`MPQ_COMPRESSION_…`), which it applies in its own order;
    /// 0 stores the file as it is.
    std::uint32_t compression = 0x02;
    /// Imploded whole, in place of `compression`.
    bool imploded = false;
    bool singleUnit = false;
    bool enciphered = false;
    /// The key of an enciphered file then depends on its place and size too.
    bool fixKey = false;
    bool sectorChecksums = false;
};

/// How a whole archive is written. The defaults are those of the sample game.
struct ArchiveOptions {
    ArchiveHeader header = ArchiveHeader::Version2;
    /// StormLib's mask of what `(attributes)` keeps of each file (`MPQ_ATTRIBUTE_…`); 0 writes no
    /// `(attributes)`.
    std::uint32_t attributes = 0;
    /// 0 keeps StormLib's size for the header's version.
    std::uint32_t sectorSize = 0;
    /// Signs the archive as StormLib does, with a weak signature in `(signature)`, which it writes
    /// after the files.
    bool signature = false;
    /// Options of the files named here; every other file takes the defaults.
    std::map<std::string, FileOptions> files;
};

/// Writes a compressed MPQ archive with its list file, and the folders above it. Throws
/// `FileError`.
void WriteArchive(const fs::path& path, const Files& files, const ArchiveOptions& options);
void WriteArchive(const fs::path& path, const Files& files,
                  ArchiveHeader header = ArchiveHeader::Version2);

/// Where an archive that `WriteArchive` wrote keeps its header, at its start, and its tables, which
/// follow all its files to its end.
struct ArchiveLayout {
    std::size_t headerSize;
    std::size_t tablesStart;
};
ArchiveLayout LayoutOf(ByteView archive);

/// Where an archive keeps the stored bytes of one of its files: its sector table and sectors, or
/// its single unit.
struct StoredExtent {
    std::size_t position;
    std::size_t size;
};
/// Those of the named files of an archive, as StormLib finds them. Throws `FileError` when one is
/// missing.
std::map<std::string, StoredExtent> StoredExtentsOf(const fs::path& archive,
                                                    const std::vector<std::string>& names);
/// That of one file.
StoredExtent StoredExtentOf(const fs::path& archive, const std::string& name);

} // namespace lumbrix::sample
