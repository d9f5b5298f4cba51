#pragma once

// Records the shown model's animation off screen, from its start. The scene must show a model with
// an animation player. Every way out gives the player its speed back and lets it play again. A file
// that cannot be written throws `FileError`.

#include "export/recording/AVIGenerator.h"

namespace lumbrix {

class Scene;

struct RecordingOptions {
    struct Size {
        int width;
        int height;
    };

    /// From 1 to `RecordingLength`.
    int frameCount = 1;
    bool transparency = false;
    bool greyscale = false;

    // For a GIF only.

    /// Hundredths of a second, brought into 1 to 100.
    int frameDelay = 5;
    bool errorDiffusion = false;
    /// When a side is below 32, both are 32. Without it, the frames have the view's size.
    std::optional<Size> resize;

    /// Told the number of each frame before it is drawn.
    std::function<void(int frame)> onFrame;
};

/// The milliseconds of the animation that is playing; nothing when there is none to record.
std::optional<int> RecordingLength(const Scene& scene);

/// `base` + ".gif", or `base` itself when it ends in ".gif" in any case.
fs::path GifFile(const fs::path& base);

/// Writes `GifFile(base)`.
void RecordGif(Scene& scene, const fs::path& base, const RecordingOptions& options);

/// `base` + "_" + the frame's number + ".png", whatever `base` ends in.
fs::path PngSequenceFile(const fs::path& base, int frame);

/// Writes `PngSequenceFile(base, frame)` for every frame.
void RecordPngSequence(Scene& scene, const fs::path& base, const RecordingOptions& options);

/// Writes 512 x 512 pixels at 25 frames per second; nothing when no codec is chosen.
void RecordAvi(Scene& scene, const fs::path& path, const CodecChooser& chooseCodec);

} // namespace lumbrix
