#pragma once

#include "platform/files.h"

#include <map>
#include <string>

namespace lumbrix::sample {

/// The content of files by their archive names.
using Files = std::map<std::string, Bytes>;

/// The kinds of header that an archive may have. The program opens those of version 2 at once, and
/// tries the newer ones out first.
enum class ArchiveHeader { Version2, Version3, Version4 };

/// Writes a compressed MPQ archive with its list file, and the folders above it. Throws
/// `FileError`.
void WriteArchive(const fs::path& path, const Files& files,
                  ArchiveHeader header = ArchiveHeader::Version2);

} // namespace lumbrix::sample
