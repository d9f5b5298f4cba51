#pragma once

#include "platform/gl_context.h"
#include "scene/gl.h"

namespace lumbrix {

/// An off-screen target for screenshots and recordings: a frame-buffer object, or a PBuffer whose
/// context shares its objects, but not its state, with that of `videoSettings`.
class RenderTexture {
public:
    RenderTexture() = default;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() { Shutdown(); }

    /// Builds the target; a size with a 0 stands for the viewport's. `width` and `height` then say
    /// what the GL gave. False, with the reason in the log, when there is nothing to draw into.
    bool Init(int wantedWidth, int wantedHeight, bool withFBO);

    /// Sends all drawing, and `ReadPixels`, to the target until `EndRender`. The viewport is left
    /// to the caller.
    bool BeginRender();
    void EndRender();

    /// Between `BeginRender` and `EndRender`: binds what has been drawn to `textureTarget`.
    void BindTexture() const;
    void ReleaseTexture() const;

    /// Frees the target and returns drawing to the window. Calling it again is harmless.
    void Shutdown();

    int width = 0;
    int height = 0;
    bool useFBO = false;
    GLenum textureTarget = GL_TEXTURE_2D;

private:
    bool InitFramebuffer();
    bool InitPBuffer();
    void CreateTexture();
    static void InitGL();
    static bool CheckStatus();

    std::unique_ptr<GlContext> pbuffer;
    GlFramebuffer fbo;
    GlRenderbuffer depthBuffer;
    GlTexture texture;
    bool rendering = false;
};

} // namespace lumbrix
