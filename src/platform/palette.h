#pragma once

// Reducing pictures to 256 colours. Alpha is ignored throughout.

#include "platform/bytes.h"
#include "platform/image.h"

#include <optional>

namespace lumbrix {

inline constexpr std::size_t PaletteSize = 256;

/// At most `PaletteSize` colours that stand for those of the picture, found with an octree.
std::vector<Pixel> OctreePalette(const Image& image);

/// Finds the nearest colours of one palette. It remembers them, so keep it for a run of pictures.
class PaletteMapper {
public:
    explicit PaletteMapper(std::vector<Pixel> colours);

    const std::vector<Pixel>& colours() const { return palette; }

    std::uint8_t indexOf(Pixel colour);

    /// The index of every pixel, row by row.
    Bytes reduce(const Image& image);

    /// Like `reduce`, with Floyd-Steinberg error diffusion. Pixels of the colour `flat` take no
    /// error, so that they all get one index.
    Bytes diffuse(const Image& image, std::optional<Pixel> flat);

private:
    struct Match {
        std::uint32_t rgb = ~0u;
        std::uint8_t index = 0;
    };

    std::uint8_t search(Pixel colour) const;

    std::vector<Pixel> palette;
    std::vector<Match> matches;
};

} // namespace lumbrix
