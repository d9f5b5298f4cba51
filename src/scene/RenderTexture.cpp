/*
 * Draws a scene off screen, into a texture attached to a frame-buffer object or into a PBuffer
 * with a context of its own. `Init` picks texture target and size and builds one of the two;
 * `BeginRender` directs drawing there and `EndRender` directs it back to the window. With a
 * frame-buffer object the drawing lands in the texture itself, while `BindTexture` has to copy it
 * out of a PBuffer. The PBuffer path switches contexts, so `rendering` records whether the target
 * is the current one.
 */
#include "scene/RenderTexture.h"

#include "platform/log.h"
#include "scene/video.h"

#include <algorithm>
#include <array>
#include <bit>

namespace lumbrix {
namespace {

constexpr int SmallestSquareLimit = 32;

struct StatusText {
    GLenum status;
    std::string_view text;
};

// An array searched by `CheckStatus`; a status not listed is logged as a number.
constexpr std::array<StatusText, 8> FramebufferFaults{{
    {GL_FRAMEBUFFER_UNSUPPORTED_EXT, "GL_FRAMEBUFFER_UNSUPPORTED_EXT"},
    {GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT, "INCOMPLETE_ATTACHMENT"},
    {GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT, "FRAMEBUFFER_MISSING_ATTACHMENT"},
    {GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT, "FRAMEBUFFER_DIMENSIONS"},
    {GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT, "INCOMPLETE_FORMATS"},
    {GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT, "INCOMPLETE_DRAW_BUFFER"},
    {GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT, "INCOMPLETE_READ_BUFFER"},
    {GL_FRAMEBUFFER_BINDING_EXT, "BINDING_EXT"},
}};

constexpr std::array<StatusText, 3> PBufferFaults{{
    {GL_INVALID_ENUM, "Invalid Enum"},
    {GL_INVALID_VALUE, "Invalid Value"},
    {GL_INVALID_OPERATION, "Invalid Operation"},
}};

/// The side of the target where textures must be powers of two: half the largest such power below
/// the GL's limit.
int SquareSide()
{
    const GLint limit = GlInteger(GL_MAX_TEXTURE_SIZE);
    // With a limit of 16384, `bit_floor(16383)` is 8192 and the side 4096. Taking off 1 first
    // keeps the power below a limit that is itself a power of two. Limits up to 32 give 0.
    return limit > SmallestSquareLimit ? static_cast<int>(std::bit_floor(limit - 1u) / 2) : 0;
}

void LogFailure(PBuffer::Failure failure, GLenum error)
{
    switch (failure) {
    case PBuffer::Failure::NoFormat:
        Log("OGL Error: [0x{:x}]\n\twglChoosePixelFormatARB() Failed! PixelBuffer could not find "
            "an acceptable pixel format!",
            error);
        break;
    case PBuffer::Failure::NoSurface:
        Log("OGL Error: [0x{:x}] Could not create the PixelBuffer.", error);
        break;
    case PBuffer::Failure::NoSharing:
        Log("OpenGL Error: [0x{:x}] Call to wglShareLists() failed for our PixelBuffer.", error);
        break;
    }
}

/// Logs how the creation went, and says whether the PBuffer can be used.
bool CheckCreation(const PBuffer& created)
{
    // Read once and kept, because `glGetError` also clears the error it returns.
    const GLenum error = glGetError();
    const auto* fault = std::ranges::find(PBufferFaults, error, &StatusText::status);
    if (!created.context)
        LogFailure(created.failure, error);
    else if (error == GL_NO_ERROR)
        Log("OGL: Successfully created the PixelBuffer.");
    else if (error == GL_OUT_OF_MEMORY)
        Log("OGL Error: [0x{:x}] Critical error!  Out-of-Memory during PixelBuffer creation.\n"
            "PixelBuffer could not be created.",
            error);
    else if (fault != PBufferFaults.end())
        Log("OGL Error: [0x{:x}] {} during PixelBuffer creation.", error, fault->text);
    else
        Log("OpenGL Error: [0x{:x}] PixelBuffer created, but an unknown error occured.", error);
    // Other GL errors are only logged: a PBuffer that has its context is still used.
    return created.context && error != GL_OUT_OF_MEMORY;
}

/// Unlike `SetCurrent`, this leaves `render` alone: a recording keeps the canvas from drawing.
bool ReturnToWindow()
{
    return videoSettings.context() && videoSettings.context()->makeCurrent();
}

} // namespace

bool RenderTexture::Init(int wantedWidth, int wantedHeight, bool withFBO)
{
    // Lets `Init` be called again, for another size or kind of target, without keeping the old
    // one.
    Shutdown();
    useFBO = withFBO;
    // One zero discards both sizes: 800 x 0 takes the viewport's width as well as its height.
    const bool sizeGiven = wantedWidth != 0 && wantedHeight != 0;
    width = sizeGiven ? wantedWidth : CurrentViewport().width;
    height = sizeGiven ? wantedHeight : CurrentViewport().height;

    // Rectangle textures take sizes that are not powers of two, but are addressed in pixels and
    // not from 0 to 1. Callers must therefore go by `textureTarget`.
    const bool anySize = videoSettings.supportNPOT && videoSettings.supportRectangle;
    textureTarget = anySize ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
    // This overrides the wanted size: at a limit of 16384, a request for 1920 x 1080 becomes 4096
    // x 4096.
    if (!anySize)
        width = height = SquareSide();

    const bool made = useFBO ? InitFramebuffer() : InitPBuffer();
    // A step that fails halfway leaves what was made before it, and possibly the PBuffer's context
    // current; `Shutdown` undoes both.
    if (!made)
        Shutdown();
    return made;
}

void RenderTexture::CreateTexture()
{
    texture = GlTexture::Create();
    glBindTexture(textureTarget, texture.id());
    // The null pointer reserves storage without filling it.
    glTexImage2D(textureTarget, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is only level 0, and the GL's default filter for `GL_TEXTURE_2D` wants mipmaps;
    // without another filter the texture would count as incomplete.
    SetLinearFilters(textureTarget);
    glBindTexture(textureTarget, 0);
}

bool RenderTexture::InitFramebuffer()
{
    Log("GFX Info: Initialising FrameBufferObject.");
    fbo = GlFramebuffer::Create();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo.id());

    CreateTexture();
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, textureTarget,
                              texture.id(), 0);

    depthBuffer = GlRenderbuffer::Create();
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthBuffer.id());
    // The depth buffer has the texture's size, as this extension demands equal dimensions of its
    // attachments.
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, width, height);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 depthBuffer.id());

    // The check looks at the bound framebuffer, so it has to come before the unbinding.
    const bool complete = CheckStatus();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    if (!complete)
        LogGlError("RenderTexture::Init");
    return complete;
}

bool RenderTexture::CheckStatus()
{
    const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    const auto* fault = std::ranges::find(FramebufferFaults, status, &StatusText::status);
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT)
        Log("OGL: Framebuffer created.");
    else if (fault != FramebufferFaults.end())
        Log("OGL Error: {}", fault->text);
    else
        Log("OGL Error: Unknown {}.", status);
    return status == GL_FRAMEBUFFER_COMPLETE_EXT;
}

bool RenderTexture::InitPBuffer()
{
    Log("Info: Attempting to create a PixelBuffer.");
    GlContext* window = videoSettings.context();
    // Without a window there is no context to share with; the empty `PBuffer` then fails in
    // `CheckCreation`.
    PBuffer created = window ? window->createPBuffer(width, height) : PBuffer{};
    if (!CheckCreation(created))
        return false;

    pbuffer = std::move(created.context);
    if (created.width != width || created.height != height)
        Log("Error: The width and height of the created PixelBuffer don't match the "
            "requirements.\n\tImage likely to come out distorted.");
    // From here on the real size counts, so that the texture and the copy in `BindTexture` match
    // the PBuffer.
    width = created.width;
    height = created.height;

    if (!pbuffer->makeCurrent()) {
        Log("OpenGL Error: [0x{:x}] wglMakeCurrent() Failed! Could not make the PBuffer's context "
            "current!",
            glGetError());
        return false;
    }
    // Objects are shared but state is not, so the new context needs its own set-up while it is
    // current. The texture made next can be used from the window's context too.
    InitGL();
    CreateTexture();
    // Only logged: the target itself is complete, and `Init` still succeeds.
    if (!ReturnToWindow())
        Log("OpenGL Error: [0x{:x}] wglMakeCurrent() Failed! Could not return the context back to "
            "the wxGLCanvas!",
            glGetError());
    return true;
}

void RenderTexture::InitGL()
{
    videoSettings.InitGL();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}

bool RenderTexture::BeginRender()
{
    if (fbo) {
        // Sampling a texture while drawing into it is undefined, so it must not stay bound from an
        // earlier use.
        glBindTexture(textureTarget, 0);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo.id());
        rendering = true;
    } else if (pbuffer && pbuffer->isLost()) {
        Log("OGL Error: The PixelBuffer was lost!");
        return false;
    } else {
        // Also false when `Init` has built nothing, so callers must check the result before they
        // draw.
        rendering = pbuffer && pbuffer->makeCurrent();
        if (!rendering)
            Log("OGL Error: Could not make the PixelBuffer's context current.");
    }
    return rendering;
}

void RenderTexture::EndRender()
{
    // Clears the flag even if the return to the window fails, and makes an unmatched call do
    // nothing.
    if (!std::exchange(rendering, false))
        return;
    if (fbo)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    else if (!ReturnToWindow())
        Log("OGL Error: Could not return the context back to the primary window.");
}

void RenderTexture::BindTexture() const
{
    glBindTexture(textureTarget, texture.id());
    // With a frame-buffer object the texture already holds the drawing.
    if (useFBO)
        return;
    // A PBuffer cannot stand in for a texture, so its pixels are copied.
    if (rendering)
        glCopyTexSubImage2D(textureTarget, 0, 0, 0, 0, 0, width, height);
    else
        Log("GFX Error: Could not bind PixelBuffer to render texture!");
}

void RenderTexture::ReleaseTexture() const
{
    // The texture is unbound in any case; the message only tells of a call outside `BeginRender`
    // and `EndRender`.
    if (!useFBO && !rendering)
        Log("GFX Error: Could not release Texture from the PixelBuffer!");
    glBindTexture(textureTarget, 0);
}

void RenderTexture::Shutdown()
{
    EndRender();
    // `EndRender` does nothing when `Init` failed after making the PBuffer current, so the
    // window's context is restored here as well. It shares the texture, which can then be deleted
    // before the PBuffer's context goes.
    if (pbuffer)
        ReturnToWindow();
    texture = {};
    depthBuffer = {};
    fbo = {};
    pbuffer.reset();
}

} // namespace lumbrix
