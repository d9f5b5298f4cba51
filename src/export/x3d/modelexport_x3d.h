#pragma once

// The model alone as an X3D scene, with its textures beside it as PNG files. Both throw
// `FileError`.

#include "export/export_options.h"
#include "platform/files.h"

#include <functional>

namespace lumbrix {

/// Asks for the key frames per second, at most `max`, with `proposal` filled in. Nothing when the
/// question is cancelled.
using KeyFrameRateQuestion =
    std::function<std::optional<std::string>(int max, const std::string& proposal)>;

/// The model is posed for each key frame of an exported animation, and then as it was.
void ExportM2toX3D(Model& model, const fs::path& path, const ExportOptions& options,
                   const KeyFrameRateQuestion& ask);

/// As a web page that shows the scene.
void ExportM2toXHTML(Model& model, const fs::path& path, const ExportOptions& options,
                     const KeyFrameRateQuestion& ask);

} // namespace lumbrix
