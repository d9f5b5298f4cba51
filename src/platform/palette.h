#pragma once

// Reducing pictures to 256 colours. Alpha is ignored throughout.

#include "platform/bytes.h"
#include "platform/image.h"

#include <optional>

namespace lumbrix {

inline constexpr std::size_t PaletteSize = 256;

/// At most `PaletteSize` colours that stand for those of the picture, found with an octree.
std::vector<Pixel> OctreePalette(const Image& image);

/// Finds the nearest colours of one palette. It remembers where to look, so keep it for a run of
/// pictures.
class PaletteMapper {
public:
    /// At most `PaletteSize` colours.
    explicit PaletteMapper(std::vector<Pixel> colours);

    const std::vector<Pixel>& colours() const { return palette; }

    std::uint8_t indexOf(Pixel colour);

    /// The index of every pixel, row by row.
    Bytes reduce(const Image& image);

    /// Like `reduce`, with Floyd-Steinberg error diffusion. Pixels of the colour `flat` take no
    /// error, so that they all get one index.
    Bytes diffuse(const Image& image, std::optional<Pixel> flat);

private:
    /// Where the entries that may be nearest to a colour of a cell of the colour cube stand in
    /// `candidates`; none until asked for.
    struct Cell {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    Cell findCandidates(Pixel colour);

    std::vector<Pixel> palette;
    std::vector<Cell> cells;
    /// Those of each cell in palette order, one cell after the other.
    Bytes candidates;
};

} // namespace lumbrix
