#pragma once

// From what the view shows to Lightwave's records. The gatherers save the textures, and throw
// `FileError`.

#include "export/export_options.h"
#include "export/lightwave/lw_records.h"

namespace lumbrix {

class Attachment;
class MapTile;
class WMO;

/// Where the files of one export go. Its folders exist.
struct LWPaths {
    /// `archiveFolder` is put between the content folders and the files.
    LWPaths(const fs::path& chosen, const std::string& archiveFolder, const ExportOptions& options);

    /// The folder that the user chose, from which Lightwave looks for images.
    fs::path content;
    fs::path object, scene;
    fs::path images;
};

LWObject GatherM2ForLW(const Attachment& root, const Model& model, const LWPaths& paths,
                       const ExportOptions& options, LWScene& scene);
LWObject GatherWMOForLW(const WMO& wmo, const LWPaths& paths, const ExportOptions& options,
                        LWScene& scene);

/// Points alone.
LWObject GatherADTForLW(const MapTile& tile);

/// Adds the triangles of `indices`, whose vertex `firstVertex` is the layer's point `firstPoint`.
/// Returns the new polygons.
std::span<LWPolygon> AddTriangles(LWLayer& layer, std::span<const std::uint16_t> indices,
                                  std::size_t firstVertex, std::size_t firstPoint,
                                  const LWPolygon& tags);

} // namespace lumbrix
