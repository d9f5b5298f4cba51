#pragma once

// A Lightwave object, a scene that loads it, and its images. The options say which folders they go
// into below that of `path`. All throw `FileError` and `ExportError`.

#include "export/export_options.h"
#include "platform/files.h"

namespace lumbrix {

class Attachment;
class MapTile;
class WMO;

/// With what is attached to the model, its bones and its lights.
void ExportM2toLWO(const Attachment& root, const Model& model, const fs::path& path,
                   const ExportOptions& options);

/// The loaded groups and the lights, without the doodads.
void ExportWMOtoLWO(const WMO& wmo, const fs::path& path, const ExportOptions& options);

/// The terrain's points, without a scene.
void ExportADTtoLWO(const MapTile& tile, const fs::path& path, const ExportOptions& options);

} // namespace lumbrix
