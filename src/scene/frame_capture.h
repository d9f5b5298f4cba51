#pragma once

#include "platform/files.h"
#include "scene/RenderTexture.h"

namespace lumbrix {

class Scene;

/// Draws a scene off screen into pictures, as often as asked. The window may paint in between.
class FrameCapture {
public:
    /// A size with a 0 stands for the view's own. A GL without off-screen targets always gives that
    /// size, one without rectangle textures a square. Throws `std::runtime_error` when the GL
    /// refuses the target.
    FrameCapture(Scene& subject, int wantedWidth, int wantedHeight);

    int width() const;
    int height() const;

    /// The scene as it is now; transparent where nothing is drawn.
    Image capture();

private:
    Scene& scene;
    /// Without one, the window's back buffer serves.
    std::optional<RenderTexture> target;
};

/// Saves one capture as BMP, TGA, JPEG or PNG, by the extension. Throws `FileError`, and whatever
/// `FrameCapture` throws.
void SaveScreenshot(Scene& scene, const fs::path& path, int width, int height);

} // namespace lumbrix
