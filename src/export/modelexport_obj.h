#pragma once

// Wavefront OBJ, with its MTL file and a TGA image for each texture. Both throw `FileError`.

#include "export/export_options.h"
#include "platform/files.h"

namespace lumbrix {

class WMO;

/// The model alone, without what is attached to it.
void ExportM2toOBJ(const Model& model, const fs::path& path, const ExportOptions& options);

/// The loaded groups, without their doodads. With `preserveDirs` the files go into the object's
/// archive folder below that of `chosenPath`.
void ExportWMOtoOBJ(const WMO& wmo, const fs::path& chosenPath, const ExportOptions& options);

} // namespace lumbrix
