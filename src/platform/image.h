#pragma once

// Pictures in memory. Reading and writing them as files is in image_file.h.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumbrix {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Pixel&) const = default;
};
static_assert(sizeof(Pixel) == 4, "rows of pixels are handed to the GL and the codecs as RGBA");

/// RGBA pixels whose colours are not multiplied by their alpha, the top row first.
struct Image {
    Image() = default;
    Image(int columns, int rows, Pixel fill = {})
        : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill)
    {
    }

    bool empty() const { return pixels.empty(); }
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    bool operator==(const Image&) const = default;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

/// The longest side that a picture from outside may have, which is also what current GLs take.
inline constexpr int MaxImageSide = 16384;

/// Upside down, which turns the rows that the GL reads back into a picture and the other way round.
Image Flipped(Image image);

/// Scaled with a bicubic filter. Empty when the picture or the new size is.
Image Resampled(const Image& image, int width, int height);

} // namespace lumbrix
