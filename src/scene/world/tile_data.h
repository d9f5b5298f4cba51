#pragma once

// A map tile's file as checked plain data. Reading needs neither GL nor the archives.

#include "platform/bytes.h"
#include "scene/world/adt_format.h"

#include <optional>
#include <string>

namespace lumbrix {

struct TerrainLayer {
    /// Into the tile's texture names; nothing when the file names one that is not there.
    std::optional<std::size_t> textureIndex;
    /// The layer's flags when it is animated, else 0.
    std::uint32_t animFlags = 0;
    /// How much it covers the layers below. Empty for the first layer, and for one that shows
    /// nowhere.
    Bytes alphaMap;
};

struct TileLiquidLayer : TileLiquidRecord {
    bool hasMask = false;
    std::array<std::uint8_t, 8> maskBytes{};
    /// One for each cell, as far as `maskBytes` reach.
    std::vector<bool> mask;
    /// One for each corner of a cell, where the layer's type and format have them.
    std::vector<float> heights;
    Bytes depths;
};

/// One chunk, in the program's axes. One without layers draws nothing.
struct MapChunkData {
    /// Whether the file has this chunk and it could be read.
    bool present = false;
    MapChunkHeader header{};
    int areaId = -1;
    /// The chunk's corner, before heights.
    float baseX = 0, baseY = 0, baseZ = 0;
    PerVertex<Vector3> vertices;
    PerVertex<Vector3> normals;
    /// At most `MostTerrainLayers`, bottom first.
    std::vector<TerrainLayer> layers;
    /// Empty when there is none.
    Bytes shadow;
    /// From the chunk's own MCLQ.
    std::optional<LiquidGrid> liquidGrid;
    /// From the tile's MH2O.
    std::vector<TileLiquidLayer> liquidLayers;
};

struct MapTileData {
    std::vector<std::string> textureNames;
    /// Row by row.
    std::vector<MapChunkData> chunks = std::vector<MapChunkData>(ChunksPerTile);
};

/// What is damaged is logged and left out. `name` is for the log.
MapTileData ReadMapTile(ByteView file, std::string_view name, bool alphaMaps8Bit);

/// The MCNK at `offset` of a tile with `textureCount` textures. Throws `FormatError` when the
/// ground's shape cannot be trusted.
MapChunkData ReadMapChunk(ByteView file, std::size_t offset, std::size_t textureCount,
                          bool alphaMaps8Bit);

/// The layers of each chunk from the data of MH2O. `name` is for the log.
std::vector<std::vector<TileLiquidLayer>> ReadTileLiquids(ByteView data, std::string_view name);

} // namespace lumbrix
