#pragma once

// The layout of the ground. A tile is 16 x 16 chunks and a chunk 8 x 8 cells, with a vertex at each
// cell's corners and one in its middle: rows of 9 outer and 8 inner vertices take turns.

#include "data/vector.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumbrix {

inline constexpr int ChunksPerSide = 16;
inline constexpr int ChunksPerTile = ChunksPerSide * ChunksPerSide;
inline constexpr int CellsPerSide = 8;
inline constexpr int VerticesPerChunk = 145;

inline constexpr float TileSide = 1600.0f / 3;
inline constexpr float ChunkSide = TileSide / ChunksPerSide;
inline constexpr float CellSide = ChunkSide / CellsPerSide;

/// Files measure from the middle of the map of 64 x 64 tiles, the program from its corner.
inline constexpr float MapMiddle = 32 * TileSide;

template <class T>
using PerVertex = std::array<T, VerticesPerChunk>;

/// Where each vertex lies along x and z, in cells from the chunk's corner.
const PerVertex<Vector2>& ChunkVertexPlaces();

/// One triangle strip over a whole chunk, four triangles to a cell.
std::vector<std::uint16_t> BuildChunkStrip();

/// One triangle strip, two triangles to a cell, without the blocks of 2 x 2 cells whose bit is set
/// in `holes`.
std::vector<std::uint16_t> BuildStripWithHoles(std::uint32_t holes);

} // namespace lumbrix
