#pragma once

#include "platform/image.h"
#include "platform/output_file.h"

#include <memory>

namespace lumbrix {

enum class VideoCodec { Uncompressed, MotionJpeg, Mpeg4, Lossless };

struct VideoCodecChoice {
    VideoCodec codec;
    const char* label;
};

/// The codecs that this machine can write; the uncompressed one comes first.
std::vector<VideoCodecChoice> AvailableVideoCodecs();

/// Writes an AVI of key frames, frame by frame. Every failure throws `FileError`.
class AviWriter {
public:
    explicit AviWriter(const fs::path& path);
    ~AviWriter();

    /// Once, before the first frame. `rate` is in frames per second.
    void startStream(VideoCodec codec, int width, int height, int rate);

    /// The picture has the stream's size.
    void add(const Image& picture);

    /// Without this, no file is left behind.
    void commit();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace lumbrix
