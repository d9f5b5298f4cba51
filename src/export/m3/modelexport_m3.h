#pragma once

#include "export/export_options.h"
#include "platform/files.h"

namespace lumbrix {

/// Writes the model at rest with its skeleton and the chosen animations, and its textures below the
/// file's folder. Throws `FileError`, and `std::runtime_error` when the model's files cannot be
/// read again.
void ExportM2toM3(const Model& model, const fs::path& path, const ExportOptions& options);

} // namespace lumbrix
