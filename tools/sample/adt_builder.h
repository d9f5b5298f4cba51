#pragma once

// A map tile as a plain description, in the program's axes, and the way to its file. Indices are
// written as they are given, so a test can describe a faulty tile too.

#include "scene/world/alpha_maps.h"
#include "scene/world/tile_data.h"

#include <map>

namespace lumbrix::sample {

/// A tile's uncompressed maps are all of one kind, which the file does not state.
enum class AlphaKind { FourBit, EightBit, Compressed };

struct AdtLayer {
    std::uint32_t texture = 0;
    /// `AlphaMapSize` texels, or none.
    Bytes alphaMap;
    AlphaKind kind = AlphaKind::FourBit;
};

struct AdtChunk {
    std::vector<AdtLayer> layers;
    PerVertex<float> heights{};
    PerVertex<Vector3> normals{};
    /// `AlphaMapSize` texels that are in shadow unless 0, or none.
    Bytes shadow;
    std::uint32_t holes = 0;
    std::uint32_t flags = 0; ///< of `MapChunkHeader`
    std::optional<LiquidGrid> liquidGrid;
    /// The builder fills in their offsets.
    std::vector<TileLiquidLayer> liquidLayers;
};

struct Adt {
    /// As in the file's name.
    int tileX = 32, tileY = 48;
    std::vector<std::string> textures;
    /// By row * `ChunksPerSide` + column.
    std::map<int, AdtChunk> chunks;
};

Bytes BuildAdt(const Adt& tile);

/// A liquid at one level over a whole chunk.
LiquidGrid LevelLiquid(float height);

} // namespace lumbrix::sample
