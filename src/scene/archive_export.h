#pragma once

// Copying files out of the archives, as they are or, for textures, as pictures. Every function
// that writes throws `FileError`, also for a file that the archives cannot give.

#include "data/mpq.h"
#include "platform/image_file.h"

#include <functional>
#include <optional>

namespace lumbrix {

bool IsTextureFile(std::string_view name);

/// "Export" in the working folder, and `archiveFolder` below it.
fs::path ExportFolder(std::string_view archiveFolder = {});

/// Creates `ExportFolder(archiveFolder)` and returns it.
fs::path MakeExportFolder(std::string_view archiveFolder = {});

/// The file read whole.
MPQFile ExtractFile(const std::string& name);

/// Whether a path may not be written.
using TakenPath = std::function<bool(const fs::path&)>;

/// The first path in `folder` that is not taken of "name.ext", "name (2).ext", "name (3).ext" and
/// so on, for the `fileName` "name.ext", of which only its `DiskFileName` counts.
fs::path FreeName(const fs::path& folder, std::string_view fileName, const TakenPath& taken);

/// The name under which a file is exported: its own, or for a texture written as a picture, its
/// own with the picture's extension.
std::string ExportName(const std::string& name, std::optional<ImageFormat> picture = {});

/// Writes the file as it is.
void ExportArchiveFile(const std::string& name, const fs::path& target);

/// `format` is PNG or TGA.
void ExportArchiveTexture(const std::string& name, const fs::path& target, ImageFormat format);

/// A PNG to look at, which replaces nothing: when another picture has the name, it is numbered.
fs::path ExportTexturePreview(const std::string& name, const fs::path& folder);

} // namespace lumbrix
