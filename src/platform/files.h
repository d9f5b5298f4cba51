#pragma once

// Finding and reading files on disk. Nothing here throws; writing is in output_file.h.

#include "platform/bytes.h"

#include <filesystem>
#include <optional>

namespace lumbrix {

namespace fs = std::filesystem;

/// Whether anything is there: a file, a folder or a device.
bool Exists(const fs::path& path);
bool IsFile(const fs::path& path);
bool IsFolder(const fs::path& path);

/// The whole file, or nothing when it is missing or cannot be read to its end.
std::optional<Bytes> ReadFile(const fs::path& path);

/// What lies directly in the folder, in name order.
std::vector<fs::path> ListFolder(const fs::path& folder);

/// The place of an archive name below `folder`. The result never leaves that folder: "..", "."
/// and a root or drive are dropped from the name, and a control character becomes '_'. An empty
/// `folder` gives a relative path.
fs::path DiskPath(const fs::path& folder, std::string_view archiveName);

/// The last part of `DiskPath({}, archiveName)`: a plain file name, to be written in a folder of
/// the user's choice. Empty when the name has none, as "..".
fs::path DiskFileName(std::string_view archiveName);

/// Like `DiskPath`, for a file or folder that exists, in whatever case the disk spells it.
std::optional<fs::path> FindOnDisk(const fs::path& folder, std::string_view archiveName);

/// The folder of the running program, with links resolved.
fs::path ExecutableFolder();

} // namespace lumbrix
