#include "platform/byte_reader.h"
#include "platform/image_codecs.h"
#include "platform/scope_exit.h"

#include <png.h>

namespace lumbrix {
namespace {

/// Deflate packs at most 1032 bytes into one, and a pixel takes at least a bit.
constexpr std::size_t MostPixelsPerByte = 1032 * 8;

} // namespace

Image DecodePng(ByteView bytes)
{
    png_image png{.version = PNG_IMAGE_VERSION};
    const ScopeExit release([&png] { png_image_free(&png); });
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        throw FormatError(png.message);

    Image image = AnnouncedImage(png.width, png.height, bytes.size() * MostPixelsPerByte);
    png.format = PNG_FORMAT_RGBA;
    // Otherwise 16-bit files count as linear light and come out paler than in a paint program.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        throw FormatError(png.message);
    return image;
}

Bytes EncodePng(const Image& image)
{
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(image.width),
                  .height = static_cast<png_uint_32>(image.height),
                  .format = PNG_FORMAT_RGBA,
                  // A fifth of the time for half as many bytes again; a screenshot waits for it.
                  .flags = PNG_IMAGE_FLAG_FAST};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

} // namespace lumbrix
