#pragma once

#include "platform/output_file.h"
#include "platform/palette.h"

#include <memory>

struct GifFileType;

namespace lumbrix {

struct GifOptions {
    /// Hundredths of a second from one frame to the next.
    int delay = 0;
    bool errorDiffusion = false;
    /// Whatever gets the palette entry of a frame's lower-left pixel is see-through.
    bool transparency = false;
    std::string comment;
};

/// Writes a GIF that repeats without end, frame by frame. All frames have the size of the first
/// and share the palette made from it. Every failure throws `FileError`.
class GifWriter {
public:
    GifWriter(fs::path path, GifOptions gifOptions);

    void add(const Image& frame);

    /// Without this, no file is left behind.
    void commit();

private:
    struct Closer {
        void operator()(GifFileType* handle) const;
    };

    static int Write(GifFileType* handle, const std::uint8_t* bytes, int count);

    void writeHeader(const Image& first);
    void check(int result) const;

    fs::path target;
    GifOptions options;
    OutputFile file;
    /// The library hands over 255 bytes at a time and cannot pass an exception on.
    Bytes pending;
    std::optional<PaletteMapper> mapper;
    std::unique_ptr<GifFileType, Closer> gif;
};

} // namespace lumbrix
