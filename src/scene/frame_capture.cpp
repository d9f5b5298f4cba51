/*
 * Draws a scene into an off-screen target, or into the back buffer when there is none, and reads
 * the pixels back. The constructor sets up the target once, and each capture() enters and leaves
 * it again.
 */
#include "scene/frame_capture.h"

#include "platform/image_file.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "scene/scene.h"
#include "scene/video.h"

namespace lumbrix {
namespace {

[[noreturn]] void ThrowRefusal()
{
    throw std::runtime_error(Translatable("The graphics driver could not draw the picture."));
}

} // namespace

FrameCapture::FrameCapture(Scene& subject, int wantedWidth, int wantedHeight) : scene(subject)
{
    if (!videoSettings.context())
        ThrowRefusal();
    if (!videoSettings.supportFBO && !videoSettings.supportPBO)
        return;

    // A single 0 discards both wishes: 800 by 0 gives the view's size.
    const bool ownSize = wantedWidth == 0 || wantedHeight == 0;
    if (!target.emplace().Init(ownSize ? videoSettings.xRes : wantedWidth,
                               ownSize ? videoSettings.yRes : wantedHeight,
                               videoSettings.supportFBO))
        ThrowRefusal();
}

int FrameCapture::width() const
{
    return target ? target->width : videoSettings.xRes;
}

int FrameCapture::height() const
{
    return target ? target->height : videoSettings.yRes;
}

Image FrameCapture::capture()
{
    if (target && !target->BeginRender())
        ThrowRefusal();
    // Leaves the target only after the pixels are read, and also when drawing throws. The
    // viewport, pushed later, is restored before that.
    const ScopeExit backToWindow([this] {
        if (target)
            target->EndRender();
    });

    const PushedAttributes viewport(GL_VIEWPORT_BIT);
    scene.Draw(width(), height());
    return ReadPixels(width(), height());
}

void SaveScreenshot(Scene& scene, const fs::path& path, int width, int height)
{
    // Checked before anything is drawn, so a bad extension costs no rendering.
    const std::optional<ImageFormat> format = ImageFormatOf(path);
    if (!format)
        throw FileError(path, Translatable("the name must end in .bmp, .tga, .jpg or .png"));

    SaveImage(FrameCapture(scene, width, height).capture(), path, *format);
    Log("Screenshot saved to: {}", path.string());
}

} // namespace lumbrix
