/*
 * Measures recording an animated creature: the time to make a GIF against ffmpeg, and whether
 * memory grows with the length of an AVI or a PNG sequence. `Studio` opens a game and holds a
 * scene with the creature in it, which the recorders then play. The memory benchmarks share one
 * helper that records twice in the same process, and differ only in the recorder they pass.
 */
#include "bench/bench.h"
#include "bench/installation.h"
#include "bench/measure.h"
#include "export/recording/recorder.h"
#include "sample/content.h"
#include "sample/models/names.h"
#include "scene/frame_capture.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/video.h"

#include <sys/resource.h>

namespace lumbrix::bench {
namespace {

constexpr int Side = 512;
constexpr int Frames = 100;

/// The sample's creature in its first skin.
class Studio {
public:
    Studio()
    {
        Require(videoSettings.StartWindowless(Side, Side), "a GL context");
        Require(scene.LoadModel(sample::CreatureModel), "the creature");
        scene.model()->replaceTextures[TextureType::CreatureSkin1] =
            TextureRef(std::string("Creature\\Pipwyrm\\") + sample::CreatureSkins[0] + ".blp");
    }

private:
    // Comes before `scene`, so that the archives are open before the scene exists and close after
    // it is gone.
    const ArchiveSet archives = sample::OpenGame(Install("recording", sample::AddSampleContent));

public:
    Scene scene;
};

const Benchmark gif("export/recording/gif", [] {
    Studio studio;
    // Prepares ffmpeg's input outside the timing. As raw video, the frames cost the timed run no
    // PNG decoding.
    RecordPngSequence(studio.scene, "frame", {.frameCount = Frames});
    RunProgram({"ffmpeg", "-y", "-i", "frame_%d.png", "-pix_fmt", "rgba", "-c:v", "rawvideo",
                "frames.nut"},
               ".");

    CompareTimes(
        {"Record a GIF of 100 frames, 512 x 512", "rendering them + ffmpeg's palette GIF", 0.85},
        [&] { RecordGif(studio.scene, "ours", {.frameCount = Frames, .errorDiffusion = true}); },
        [&] {
            // `RecordGif` has to render its frames, so this side renders as many. The captured
            // pictures are not used.
            FrameCapture camera(studio.scene, Side, Side);
            for (int frame = 0; frame < Frames; ++frame)
                camera.capture();
            // The stream is split because the palette is computed from one copy of the frames and
            // then applied to the other.
            RunProgram({"ffmpeg", "-y", "-i", "frames.nut", "-lavfi",
                        "split[a][b];[a]palettegen[p];[b][p]paletteuse", "theirs.gif"},
                       ".");
        });
});

/// Records an animation that is long enough for a few frames, then one for many more.
void CompareMemory(const std::string& what, const std::function<void(Scene&, int frames)>& record)
{
    Studio studio;
    const auto peakAfter = [&](int frames) {
        constexpr int MillisecondsPerFrame = 25;
        // Sets the length for recorders that take no frame count, such as the AVI one: 10 frames
        // make 250 ms and 100 make 2,500 ms.
        studio.scene.model()->anims[0].timeEnd = frames * MillisecondsPerFrame;
        record(studio.scene, frames);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_maxrss) * 1024;
    };
    // The peak of a process never falls, so the short recording must come first. It has a
    // statement of its own because the order in which arguments are evaluated is not fixed.
    const double few = peakAfter(Frames / 10);
    Compare({"Peak memory of " + what + " of 100 frames", "that of 10 frames", 1.05},
            peakAfter(Frames), few, Unit::Bytes);
}

const Benchmark avi("export/recording/avi", [] {
    CompareMemory("an AVI", [](Scene& scene, int) {
        // Uncompressed frames make hoarding easy to see: 90 more of them at three bytes a pixel
        // would add about 71 MB if they were all kept in memory.
        RecordAvi(scene, "ours.avi", [](const auto&) { return VideoCodec::Uncompressed; });
    });
});

const Benchmark sequence("export/recording/png", [] {
    CompareMemory("a PNG sequence", [](Scene& scene, int frames) {
        RecordPngSequence(scene, "frame", {.frameCount = frames});
    });
});

} // namespace
} // namespace lumbrix::bench
