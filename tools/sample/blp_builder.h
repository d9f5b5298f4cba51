#pragma once

#include "platform/bytes.h"
#include "platform/image.h"

namespace lumbrix::sample {

enum class BlpKind {
    /// Exact for pictures of up to 256 colours; the number is the depth of the alpha plane.
    Palette,
    PaletteAlpha1,
    PaletteAlpha4,
    PaletteAlpha8,
    Dxt1,
    Dxt1Alpha1,
    Dxt3,
    Dxt5,
    Jpeg,
};

/// A BLP file that loads as `image`, as nearly as its kind allows.
Bytes BuildBlp(const Image& image, BlpKind kind = BlpKind::PaletteAlpha8, bool mipmaps = true);

/// A small texture of one colour.
inline Bytes BuildPlainBlp(Pixel colour)
{
    return BuildBlp(Image(4, 4, colour));
}

} // namespace lumbrix::sample
