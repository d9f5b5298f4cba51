/*
 * Computes where a chunk's vertices lie and the index strips that join them. Both strips number
 * the vertices through Outer and Inner, so they fit any array in the order of ChunkVertexPlaces.
 */
#include "scene/world/terrain_grid.h"

namespace lumbrix {
namespace {

constexpr int CellsPerHole = 2;
constexpr int HolesPerSide = CellsPerSide / CellsPerHole;

constexpr std::uint16_t Outer(int row, int column)
{
    // An outer row and the inner row after it take 9 + 8 = 17 indices, so Outer(1, 0) is 17 and
    // the last, Outer(8, 8), is 144.
    return row * (2 * CellsPerSide + 1) + column;
}

constexpr std::uint16_t Inner(int row, int column)
{
    return Outer(row, CellsPerSide + 1 + column);
}

constexpr PerVertex<Vector2> PlaceVertices()
{
    PerVertex<Vector2> places;
    for (int row = 0; row <= CellsPerSide; ++row)
        for (int column = 0; column <= CellsPerSide; ++column) {
            const Vector2 corner{static_cast<float>(column), static_cast<float>(row)};
            places[Outer(row, column)] = corner;
            // The ninth row and column have corners but no middles, which makes 81 + 64 = 145
            // vertices.
            if (row < CellsPerSide && column < CellsPerSide)
                places[Inner(row, column)] = corner + Vector2{0.5f, 0.5f};
        }
    return places;
}

} // namespace

const PerVertex<Vector2>& ChunkVertexPlaces()
{
    static constexpr PerVertex<Vector2> Places = PlaceVertices();
    return Places;
}

// In both strips a repeated index makes triangles without area, which carry the strip elsewhere.

std::vector<std::uint16_t> BuildChunkStrip()
{
    std::vector<std::uint16_t> strip;
    const auto zigzag = [&](int outerRow, int innerRow) {
        for (int column = 0; column < CellsPerSide; ++column) {
            strip.push_back(Outer(outerRow, column));
            strip.push_back(Inner(innerRow, column));
        }
        strip.push_back(Outer(outerRow, CellsPerSide));
    };
    for (int row = 0; row < CellsPerSide; ++row) {
        const std::uint16_t first = Outer(row, 0);
        const std::uint16_t last = Outer(row + 1, CellsPerSide);
        if (row > 0)
            strip.push_back(first);
        zigzag(row, row);
        // These also draw the row's two ends. In row 0, 16, 8, 25 is the last cell's right
        // triangle and 0, 17, 9 the first cell's left one. With the two indices between rows, a
        // row takes 40, an even count that keeps the winding of the next row.
        for (const std::uint16_t index : {last, last, first, first})
            strip.push_back(index);
        zigzag(row + 1, row);
        if (row + 1 < CellsPerSide)
            strip.push_back(last);
    }
    return strip;
}

std::vector<std::uint16_t> BuildStripWithHoles(std::uint32_t holes)
{
    std::vector<std::uint16_t> strip;
    for (int block = 0; block < HolesPerSide * HolesPerSide; ++block) {
        // Bits count row by row through 4 x 4 blocks: bit 5 leaves out the cells of rows 2 and 3,
        // columns 2 and 3. With all 16 set, the strip is empty.
        if (holes >> block & 1)
            continue;
        const int top = block / HolesPerSide * CellsPerHole;
        const int left = block % HolesPerSide * CellsPerHole;
        for (int row = top; row < top + CellsPerHole; ++row) {
            // A row takes 6 indices and one repeat at its end; this one makes it 8, so the next
            // row starts at an even place and keeps its winding.
            if (!strip.empty())
                strip.push_back(Outer(row, left));
            for (int column = left; column <= left + CellsPerHole; ++column) {
                strip.push_back(Outer(row, column));
                strip.push_back(Outer(row + 1, column));
            }
            strip.push_back(Outer(row + 1, left + CellsPerHole));
        }
    }
    return strip;
}

} // namespace lumbrix
