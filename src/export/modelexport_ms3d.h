#pragma once

#include "export/export_options.h"
#include "platform/files.h"

#include <functional>

namespace lumbrix {

class Attachment;

/// The format's vertex indices have 16 bits, but some readers, assimp among them, take them as
/// signed and refuse a file whose triangles name a vertex above 32,767.
inline constexpr std::size_t MilkshapeWidelyReadVertices = 32'768;

/// Hears of a file that was written with more vertices than every reader opens.
using MilkshapeSizeNotice = std::function<void(std::size_t vertices, std::size_t widelyRead)>;

/// Writes all models of the tree as one Milkshape mesh, with the still skeleton of `model`, and the
/// textures beside it. Throws `FileError`, also when the format cannot hold them.
void ExportM2toMS3D(const Model& model, const Attachment& root, const fs::path& path,
                    const ExportOptions& options, const MilkshapeSizeNotice& notice = {});

} // namespace lumbrix
