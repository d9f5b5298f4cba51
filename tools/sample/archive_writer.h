#pragma once

#include "platform/files.h"

#include <map>
#include <string>

namespace lumbrix::sample {

/// The content of files by their archive names.
using Files = std::map<std::string, Bytes>;

/// Writes a compressed MPQ archive with its list file, and the folders above it. Throws
/// `FileError`.
void WriteArchive(const fs::path& path, const Files& files);

} // namespace lumbrix::sample
