#pragma once

#include "export/export_options.h"
#include "platform/files.h"

namespace lumbrix {

/// Writes the model alone, with an object and a material for each drawn pass, and its textures
/// beside it. Throws `FileError`.
void ExportM2to3DS(const Model& model, const fs::path& path, const ExportOptions& options);

} // namespace lumbrix
