#pragma once

// Copying files out of the archives, as they are or, for textures, as pictures. Every function
// that writes throws `FileError`, also for a file that the archives cannot give.

#include "data/mpq.h"
#include "platform/image_file.h"

#include <functional>

namespace lumbrix {

bool IsTextureFile(std::string_view name);

/// Creates "Export" in the working folder, and `archiveFolder` below it; returns the innermost.
fs::path MakeExportFolder(std::string_view archiveFolder = {});

/// The file read whole.
MPQFile ExtractFile(const std::string& name);

/// Whether a path may not be written.
using TakenPath = std::function<bool(const fs::path&)>;

/// The first path in `folder` that is not taken of "name.ext", "name (2).ext", "name (3).ext" and
/// so on, for the `fileName` "name.ext", of which only its `DiskFileName` counts.
fs::path FreeName(const fs::path& folder, std::string_view fileName, const TakenPath& taken);

// These write into `folder` under the file's own name, or under the free name that `FreeName`
// gives when that is taken, and return the path written.

fs::path ExportArchiveFile(const std::string& name, const fs::path& folder,
                           const TakenPath& taken = {});

/// `format` is PNG or TGA.
fs::path ExportArchiveTexture(const std::string& name, const fs::path& folder, ImageFormat format,
                              const TakenPath& taken = {});

/// A PNG to look at, which replaces nothing: when another picture has the name, it is numbered.
fs::path ExportTexturePreview(const std::string& name, const fs::path& folder);

} // namespace lumbrix
