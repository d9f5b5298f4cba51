/*
 * Steps the shown model through its animation, captures a picture at each step and passes it on to
 * a GIF, a row of PNG files or an AVI. The first two share one loop, which hands over its pictures
 * through a callback; the AVI has its own, with a fixed size and stride. In both, a guard object
 * holds the player and the view's rendering still and gives them back when the scope is left, also
 * by an exception. The animation's length is read unchecked, so a model with a player must be
 * shown.
 */
#include "export/recording/recorder.h"

#include "platform/gif_writer.h"
#include "platform/image_file.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/frame_capture.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/video.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace lumbrix {
namespace {

constexpr int MaxFrameDelay = 100;
constexpr int MinResizedSide = 32;

constexpr int AviSide = 512;
constexpr int AviRate = 25;
constexpr int AviMillisecondsPerFrame = 25;

/// Takes the scene away from the view and steps through its animation in even strides.
class Take {
public:
    // The stride is in whole milliseconds, rounded down: 1000 ms in 30 frames gives 33, and the
    // last picture shows 957 ms. A count of 0 would divide by zero.
    Take(Scene& subject, int frameCount)
        : scene(subject), player(*scene.model()->animPlayer),
          timeStep(*RecordingLength(scene) / frameCount),
          savedSpeed(std::exchange(player.speed, 1)),
          wasRendering(std::exchange(videoSettings.render, false))
    {
        player.stop();
    }

    // A copy would restore the player and the view a second time.
    Take(const Take&) = delete;
    Take& operator=(const Take&) = delete;

    ~Take()
    {
        player.speed = savedSpeed;
        player.play();
        videoSettings.render = wasRendering;
    }

    // The clock, the model and the sky must move by the same stride to stay in step in the
    // pictures.
    void advance()
    {
        globalTime += timeStep;
        scene.root.tick(static_cast<float>(timeStep));
        scene.sky.tick(static_cast<float>(timeStep));
    }

private:
    // The initializers of the player and the stride read this member, so it must stay declared
    // before them.
    Scene& scene;
    AnimPlayer& player;
    int timeStep;
    float savedSpeed;
    bool wasRendering;
};

void MakeGrey(Image& image)
{
    for (Pixel& pixel : image.pixels) {
        // The weights add up to 1000 and the 500 rounds to nearest: white stays 255, and pure red
        // gives 76745 / 1000 = 76. Alpha is left as it is.
        const int luma = (pixel.r * 299 + pixel.g * 587 + pixel.b * 114 + 500) / 1000;
        pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>(luma);
    }
}

void RecordFrames(Scene& scene, const RecordingOptions& options,
                  const std::function<void(int frame, Image picture)>& store)
{
    FrameCapture camera(scene, 0, 0);
    Take take(scene, options.frameCount);
    for (int frame = 0; frame < options.frameCount; ++frame, take.advance()) {
        if (options.onFrame)
            options.onFrame(frame);
        Image picture = camera.capture();
        // Alpha becomes all or nothing: a faint pixel with alpha 10 turns opaque, and only a true
        // 0 stays clear, if transparency is wanted at all.
        for (Pixel& pixel : picture.pixels)
            pixel.a = options.transparency && pixel.a == 0 ? 0 : 255;
        if (options.greyscale)
            MakeGrey(picture);
        store(frame, std::move(picture));
    }
}

Image Resized(Image picture, RecordingOptions::Size size)
{
    // One short side resets both: 20 x 200 becomes 32 x 32, not 32 x 200.
    if (size.width < MinResizedSide || size.height < MinResizedSide)
        size = {MinResizedSide, MinResizedSide};
    if (size.width == picture.width && size.height == picture.height)
        return picture;

    // A GIF finds its transparency by colour, and the filter would weigh the colours by alpha.
    for (Pixel& pixel : picture.pixels)
        pixel.a = 255;
    return Resampled(picture, std::min(size.width, MaxImageSide),
                     std::min(size.height, MaxImageSide));
}

void LogSuccess()
{
    Log("Info: GIF Animation successfully created.");
}

} // namespace

std::optional<int> RecordingLength(const Scene& scene)
{
    const Model* const model = scene.model();
    if (!model || !model->animPlayer)
        return std::nullopt;
    // The count is unsigned, and is capped before it becomes an int so that a huge one cannot turn
    // negative.
    return std::min<std::uint32_t>(model->animPlayer->getFrameCount(), INT_MAX);
}

fs::path GifFile(const fs::path& base)
{
    fs::path file = base;
    if (!EndsWithNoCase(base.native(), ".gif"))
        file += ".gif";
    return file;
}

fs::path PngSequenceFile(const fs::path& base, int frame)
{
    return fmt::format("{}_{}.png", base.string(), frame);
}

void RecordGif(Scene& scene, const fs::path& base, const RecordingOptions& options)
{
    GifWriter gif(GifFile(base), {.delay = std::clamp(options.frameDelay, 1, MaxFrameDelay),
                                  .errorDiffusion = options.errorDiffusion,
                                  .transparency = options.transparency,
                                  .comment = "Exported from Lumbrix"});
    RecordFrames(scene, options, [&](int, Image picture) {
        gif.add(options.resize ? Resized(std::move(picture), *options.resize) : std::move(picture));
    });
    // Reached only when all frames were added; an exception in the loop skips it.
    gif.commit();
    LogSuccess();
}

void RecordPngSequence(Scene& scene, const fs::path& base, const RecordingOptions& options)
{
    RecordFrames(scene, options, [&](int frame, const Image& picture) {
        SaveImage(picture, PngSequenceFile(base, frame), ImageFormat::Png);
    });
    LogSuccess();
}

void RecordAvi(Scene& scene, const fs::path& path, const CodecChooser& chooseCodec)
{
    // The shortest animations still give their one picture, not a video that nothing plays.
    const int frameCount = std::max(1, *RecordingLength(scene) / AviMillisecondsPerFrame);
    // For 1010 ms there are 40 frames of 25 ms; for 20 ms, a single one with a stride of 20.
    Take take(scene, frameCount);
    FrameCapture camera(scene, AviSide, AviSide);

    AVIGenerator avi;
    avi.fileName = path;
    avi.rate = AviRate;
    // The size has to be set before the engine starts, which hands it to the stream.
    avi.SetBitmapHeader(camera.width(), camera.height());
    if (!avi.InitEngineForWrite(chooseCodec))
        return;
    for (int frame = 0; frame < frameCount; ++frame, take.advance())
        avi.AddFrame(camera.capture());
    avi.ReleaseEngine();
}

} // namespace lumbrix
