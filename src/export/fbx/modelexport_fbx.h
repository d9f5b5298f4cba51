#pragma once

#include "export/export_options.h"
#include "platform/files.h"

namespace lumbrix {

/// Writes the model with its skeleton, and its textures beside it. It gets the animation named
/// `animationName`, or all of them when that is empty. Throws `FileError`.
void ExportM2toFBX(const Model& model, const fs::path& path, const ExportOptions& options,
                   std::string_view animationName);

} // namespace lumbrix
