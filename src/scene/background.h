#pragma once

#include "scene/gl.h"
#include "scene/scene.h"

namespace lumbrix {

/// A picture or a video that fills the view behind the model.
class Background {
public:
    /// A `frames` source replaces the picture each time it has been drawn.
    explicit Background(const Image& picture, FrameSource frames = {});

    /// Expects the state that `BeginFrame` leaves.
    void draw();

private:
    void upload(const Image& picture) const;

    GlTexture texture = GlTexture::Create();
    FrameSource video;
};

} // namespace lumbrix
