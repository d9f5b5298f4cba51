#pragma once

#include "export/export_options.h"
#include "platform/files.h"

namespace lumbrix {

/// Writes the model at rest as "name.mesh.xml", and beside it "name.material", its textures and
/// "name.skeleton.xml" with the animations. Throws `FileError`.
void ExportM2toOgreXml(const Model& model, const fs::path& path, const ExportOptions& options);

} // namespace lumbrix
