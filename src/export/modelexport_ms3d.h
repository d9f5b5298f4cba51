#pragma once

#include "export/export_options.h"
#include "platform/files.h"

namespace lumbrix {

class Attachment;

/// Writes all models of the tree as one Milkshape mesh, with the still skeleton of `model`, and the
/// textures beside it. Throws `FileError`, also when the format cannot hold them.
void ExportM2toMS3D(const Model& model, const Attachment& root, const fs::path& path,
                    const ExportOptions& options);

} // namespace lumbrix
