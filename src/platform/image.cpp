#include "platform/image.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <new>

namespace lumbrix {

Image Flipped(Image image)
{
    if (image.empty())
        return image;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&image.at(0, top), &image.at(0, top) + image.width, &image.at(0, bottom));
    return image;
}

Image Resampled(const Image& image, int width, int height)
{
    if (image.empty() || width <= 0 || height <= 0)
        return {};
    if (width == image.width && height == image.height)
        return image;

    // Each channel is filtered by itself: in the game's textures alpha is often a gloss mask, and
    // the colour below an alpha of 0 still shows.
    Image result(width, height);
    if (!stbir_resize_uint8_generic(&image.pixels.front().r, image.width, image.height, 0,
                                    &result.pixels.front().r, width, height, 0, sizeof(Pixel),
                                    STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                                    STBIR_FILTER_CATMULLROM, STBIR_COLORSPACE_LINEAR, nullptr))
        throw std::bad_alloc();
    return result;
}

} // namespace lumbrix
