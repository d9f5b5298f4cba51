#pragma once

#include "platform/files.h"

#include <map>
#include <string>
#include <vector>

namespace lumbrix::sample {

/// The content of files by their archive names.
using Files = std::map<std::string, Bytes>;

/// The kinds of header that an archive may have. The program opens those of versions 1 and 2 at
/// once, and tries the newer ones out first.
enum class ArchiveHeader { Version1, Version2, Version3, Version4 };

/// Writes a compressed MPQ archive with its list file, and the folders above it. Throws
/// `FileError`.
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

} // namespace lumbrix::sample
