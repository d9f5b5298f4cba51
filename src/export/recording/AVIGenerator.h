#pragma once

#include "platform/video/avi_reader.h"
#include "platform/video/avi_writer.h"

#include <functional>
#include <optional>

namespace lumbrix {

/// Asks the user for one of the codecs; nothing when the question is cancelled.
using CodecChooser = std::function<std::optional<VideoCodec>(const std::vector<VideoCodecChoice>&)>;

/// Writes a recording as an AVI, or reads one for the view's background. Failures are logged; those
/// of the writer also throw `FileError`.
class AVIGenerator {
public:
    /// The size of the frames to write. Both sides must be multiples of 4.
    void SetBitmapHeader(int frameWidth, int frameHeight);

    /// False when no codec was chosen.
    bool InitEngineForWrite(const CodecChooser& chooseCodec);
    void AddFrame(const Image& frame);

    /// False when the file holds no video that can be decoded.
    bool InitEngineForRead();
    /// The next frame, and after the last the first again.
    std::optional<Image> GetFrame();

    /// Closes what is open. A file being written exists only from here on.
    void ReleaseEngine();

    fs::path fileName = "untitled.avi";
    /// Frames per second of a file being written.
    int rate = 30;

private:
    int width = 0;
    int height = 0;
    std::unique_ptr<AviWriter> writer;
    std::unique_ptr<AviReader> reader;
};

/// The frames of an AVI, as `Scene::openVideo` wants them; empty when it cannot be read.
std::function<std::optional<Image>()> OpenVideo(const fs::path& path);

} // namespace lumbrix
