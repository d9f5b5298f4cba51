/*
 * Turns the liquid grid of a chunk into textured quads in a GL display list. `initFromMCLQ` picks
 * the frames and the type from the chunk's flags and then has `buildList` compile the list.
 * Position and cell size go into the vertices, so changing them later does not move the surface.
 */
#include "scene/world/liquid_surface.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

/// The cells that one repeat of the texture covers.
constexpr float TextureRepeats = 4;

} // namespace

std::string LiquidFrameName(std::string_view base, int frame)
{
    return fmt::format("{}.{}.blp", base, frame);
}

std::vector<TextureRef> LoadLiquidFrames(std::string_view base)
{
    std::vector<TextureRef> frames;
    for (int frame = 1; frame <= LiquidFrameCount; ++frame)
        frames.emplace_back(LiquidFrameName(base, frame));
    return frames;
}

void LiquidSurface::initFromMCLQ(const LiquidGrid& grid, std::uint32_t flags)
{
    if (flags & MapChunkHeader::Lava) {
        loadTextures(LavaFrames);
        type = Type::Lava;
    } else {
        loadTextures(flags & MapChunkHeader::River ? LakeFrames : OceanFrames);
        type = Type::Water;
        transparency = 0;
    }
    buildList(grid);
}

void LiquidSurface::buildList(const LiquidGrid& grid)
{
    const auto corner = [&](int column, int row) {
        const LiquidGrid::Vertex& vertex = grid.vertices[row][column];
        // NaN fails this comparison too, so it also gives way to `position.y`, which `MapChunk`
        // sets to the grid's `maxHeight`.
        const float height =
            vertex.height <= LiquidGrid::HighestStated ? vertex.height : position.y;
        // Column 4 gives 1, the end of the first repeat. Shade 0 becomes 0.5 and 255 becomes 1.
        glTexCoord3f(column / TextureRepeats, row / TextureRepeats,
                     vertex.shade / 255.0f * 0.5f + 0.5f);
        glVertex3f(position.x + column * tileSize, height, position.z + row * tileSize);
    };
    displayList = CompileList([&] {
        glNormal3f(0, 1, 0);
        glBegin(GL_QUADS);
        for (int row = 0; row < CellsPerSide; ++row)
            for (int column = 0; column < CellsPerSide; ++column) {
                if (grid.tileFlags[row][column] & LiquidGrid::Dry)
                    continue;
                corner(column, row);
                corner(column + 1, row);
                corner(column + 1, row + 1);
                corner(column, row + 1);
            }
        glEnd();
    });
}

} // namespace lumbrix
