#pragma once

// Copying files out of the archives, as they are or, for textures, as pictures. Every function
// that writes throws `FileError`, also for a file that the archives cannot give.

#include "data/mpq.h"
#include "platform/image_file.h"

namespace lumbrix {

bool IsTextureFile(std::string_view name);

/// Creates "Export" in the working folder, and `archiveFolder` below it; returns the innermost.
fs::path MakeExportFolder(std::string_view archiveFolder = {});

/// The file read whole.
MPQFile ExtractFile(const std::string& name);

// These write into `folder` under the file's own name and return the path written.

fs::path ExportArchiveFile(const std::string& name, const fs::path& folder);

/// `format` is PNG or TGA.
fs::path ExportArchiveTexture(const std::string& name, const fs::path& folder, ImageFormat format);

/// A PNG to look at, which replaces nothing: when another picture has the name, it is numbered.
fs::path ExportTexturePreview(const std::string& name, const fs::path& folder);

} // namespace lumbrix
