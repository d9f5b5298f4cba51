#pragma once

// The records of a map tile's file, as they lie there.

#include "scene/world/terrain_grid.h"

namespace lumbrix {

/// MCIN has one for each chunk.
struct ChunkTableEntry {
    /// From the start of the file.
    std::uint32_t offset;
    std::uint32_t size;
    std::uint8_t unused[8];
};
static_assert(sizeof(ChunkTableEntry) == 16);

/// The start of MCNK; its sub-chunks follow.
struct MapChunkHeader {
    static constexpr std::uint32_t River = 0x04;
    static constexpr std::uint32_t Ocean = 0x08;
    static constexpr std::uint32_t Lava = 0x10;

    std::uint32_t flags;
    std::uint8_t unused1[32];
    /// Where MCAL lies from MCNK's identifier on, and its size with its own identifier and size.
    std::uint32_t alphaOffset, alphaSize;
    std::uint8_t unused2[8];
    std::int32_t areaId;
    std::uint8_t unused3[4];
    std::uint32_t holes;
    std::uint8_t unused4[40];
    /// The corner of the chunk, from the middle of the map: x runs against the program's z, y
    /// against its x, and z points up.
    Vector3 position;
    std::uint8_t unused5[12];
};
static_assert(sizeof(MapChunkHeader) == 128);

/// MCNR, in the axes of `MapChunkHeader::position`.
struct PackedNormal {
    static constexpr float Unit = 127;
    /// What MCNR takes with its padding, which its stated size may leave out.
    static constexpr std::size_t ChunkSize = 448;

    std::int8_t x, y, z;
};
static_assert(sizeof(PackedNormal) == 3);

inline constexpr std::size_t MostTerrainLayers = 4;

/// MCLY
struct TerrainLayerRecord {
    static constexpr std::uint32_t Animated = 0x80;
    static constexpr std::uint32_t HasAlphaMap = 0x100;
    static constexpr std::uint32_t Compressed = 0x200;

    /// Into the names of MTEX.
    std::uint32_t textureIndex;
    std::uint32_t flags;
    /// Into MCAL.
    std::uint32_t alphaOffset;
    std::uint32_t unused;
};
static_assert(sizeof(TerrainLayerRecord) == 16);

/// MCLQ: a liquid over a whole chunk, row by row.
struct LiquidGrid {
    /// In `tileFlags`.
    static constexpr std::uint8_t Dry = 0x08;
    /// A height above this stands for `maxHeight`.
    static constexpr float HighestStated = 100000;

    struct Vertex {
        std::uint16_t shade, unused;
        float height;
    };

    float minHeight, maxHeight;
    Vertex vertices[CellsPerSide + 1][CellsPerSide + 1];
    std::uint8_t tileFlags[CellsPerSide][CellsPerSide];
};
static_assert(sizeof(LiquidGrid) == 720);

/// MH2O begins with one for each chunk. All its offsets count from the start of its data.
struct TileLiquidHeader {
    std::uint32_t layersOffset, layerCount, attributesOffset;
};
static_assert(sizeof(TileLiquidHeader) == 12);

struct TileLiquidRecord {
    std::uint16_t type, format;
    float minHeight, maxHeight;
    /// The cells of the chunk that the layer covers.
    std::uint8_t xOffset, yOffset, width, height;
    std::uint32_t maskOffset, heightsOffset;
};
static_assert(sizeof(TileLiquidRecord) == 24);

} // namespace lumbrix
