/*
 * Makes one map tile with mountains, a lake, a pond and a pit from formulas, and adds it to a game
 * with its ground and water textures. Height is sampled first into a Field; dirt, rock, snow and
 * shadow are further Fields worked out from it. Each chunk reads its own window of these shared
 * samples, so neighbours agree along their common edge.
 */
#include "sample/adt_builder.h"
#include "sample/blp_builder.h"
#include "sample/paint.h"
#include "sample/places.h"
#include "scene/world/liquid_surface.h"

namespace lumbrix::sample {
namespace {

/// Half a cell apart, the samples of a field meet every vertex.
constexpr int StepsPerChunk = 2 * CellsPerSide;
constexpr int Steps = StepsPerChunk * ChunksPerSide;
constexpr float StepLength = TileSide / Steps;

/// A value all over the tile.
class Field {
public:
    /// Asks row by row; `valueAt` gets the sample's numbers along x and z.
    explicit Field(const std::function<float(int x, int z)>& valueAt)
    {
        for (int z = 0; z <= Steps; ++z)
            for (int x = 0; x <= Steps; ++x)
                values.push_back(valueAt(x, z));
    }

    float at(int x, int z) const
    {
        // Numbers outside the tile take the nearest edge sample. NormalAt and map need this, as
        // they reach past the last step.
        return values[std::clamp(z, 0, Steps) * (Steps + 1) + std::clamp(x, 0, Steps)];
    }

    /// An alpha map of the chunk whose first sample is (left, top). Below 0 is clear, above 1
    /// opaque.
    Bytes map(int left, int top) const
    {
        // The ground shows 62 of the 64 texels.
        const auto place = [](int texel) { return (texel + 0.5f) * StepsPerChunk / 62; };
        Bytes texels(AlphaMapSize);
        for (int row = 0; row < AlphaMapSide; ++row) {
            const int z = static_cast<int>(place(row));
            // One row of samples, already blended along z. With 16 steps to a chunk, texel 63 lies
            // at 63.5 * 16 / 62 = 16.39 and blends samples 16 and 17, hence two more entries than
            // steps.
            float line[StepsPerChunk + 2];
            for (int x = 0; x < std::ssize(line); ++x)
                line[x] = Mix(at(left + x, top + z), at(left + x, top + z + 1), place(row) - z);
            for (int column = 0; column < AlphaMapSide; ++column) {
                const int x = static_cast<int>(place(column));
                const float value = Mix(line[x], line[x + 1], place(column) - x);
                texels[row * AlphaMapSide + column] = value < 0 ? 0 : value > 1 ? 255 : value * 255;
            }
        }
        return texels;
    }

private:
    std::vector<float> values;
};

// Places are in units from the tile's corner, along x and z.
constexpr Vector2 Lake{250, 150};
constexpr float LakeLevel = 4;
// Chunks are numbered row by row, so this is column 7 of row 4, with the pond right beside it in
// column 6.
constexpr int LakeChunk = 4 * ChunksPerSide + 7;
constexpr int PondChunk = 4 * ChunksPerSide + 6;
constexpr int PitChunk = 6 * ChunksPerSide + 3;
constexpr std::uint32_t PitHoles = 0x0660;

float Distance(Vector2 a, Vector2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float HeightAt(Vector2 p)
{
    // The clamp ends the peak at its radius and keeps the root from negative numbers. Halfway out,
    // near is 0.5 and a peak of 112 is down to about 40.
    const auto peak = [&](Vector2 centre, float radius, float height) {
        const float near = std::max(0.f, 1 - Distance(p, centre) / radius);
        return height * near * std::sqrt(near);
    };
    const auto noise = [&](float width) { return Noise({p.x / width, p.y / width, width}) - 0.5f; };
    const float mountains = peak({400, 330}, 190, 112) + peak({215, 425}, 160, 92) +
                            peak({470, 150}, 130, 62) + peak({70, 330}, 90, 30);
    // The first term is greatest where the noise crosses its middle, which makes sharp ridges.
    // Crags multiply the mountains, so land away from the peaks stays free of them.
    const float crags = (0.25f - std::abs(noise(45))) * 0.6f + noise(16) * 0.14f;
    const float land = 14 + noise(80) * 24 + noise(28) * 5 + mountains * (1 + crags);
    return Mix(land, LakeLevel - 4, Step(75, 20, Distance(p, Lake)));
}

Vector3 NormalAt(const Field& height, int x, int z)
{
    // The slope is taken across two steps; level ground gives (0, 1, 0).
    return Normalized({height.at(x - 1, z) - height.at(x + 1, z), 2 * StepLength,
                       height.at(x, z - 1) - height.at(x, z + 1)});
}

/// Above 0 where a low sun, shining along x, does not reach.
Field Shadows(const Field& height)
{
    constexpr float FallPerStep = 0.3f * StepLength;
    float sunline = 0;
    return Field([&](int x, int z) {
        const float ground = height.at(x, z);
        // A depth above 0 is how far the ground lies under the sun's falling ray. With a fall of
        // 0.6, ground at 10 and then 5 gives 10 - 0.6 - 5 = 4.4, and the ray goes on from 9.4.
        // This carries over from sample to sample, so Field has to ask with x rising; x = 0 starts
        // each row in the light.
        const float depth = x == 0 ? -1 : sunline - FallPerStep - ground;
        sunline = ground + std::max(depth, 0.f);
        return depth;
    });
}

float DirtAt(Vector2 p, float height)
{
    const float road = std::abs(p.y - 20 - p.x * 1.12f + 26 * std::sin(p.x / 27));
    const float fray = Noise({p.x / 7, p.y / 7, 0});
    return std::max(Within(road, 5 + fray * 5, 3), Within(height, LakeLevel + fray * 2, 1.5f));
}

void ShapeChunk(AdtChunk& chunk, const Field& height, int left, int top)
{
    for (int i = 0; i < VerticesPerChunk; ++i) {
        // Places are in cells of two steps, so a vertex in mid-cell at 4.5 becomes step 9 and the
        // cast loses nothing.
        const Vector2 steps = ChunkVertexPlaces()[i] * 2;
        const int x = left + static_cast<int>(steps.x), z = top + static_cast<int>(steps.y);
        chunk.heights[i] = height.at(x, z);
        chunk.normals[i] = NormalAt(height, x, z);
    }
}

void AddWaters(Adt& tile)
{
    // The lake goes into the chunk's liquid grid and the pond into a liquid layer, so the tile
    // holds water stored in both ways, at one level.
    tile.chunks[LakeChunk].flags = MapChunkHeader::River;
    tile.chunks[LakeChunk].liquidGrid = LevelLiquid(LakeLevel);

    constexpr std::size_t Corners = (CellsPerSide + 1) * (CellsPerSide + 1);
    TileLiquidLayer pond{{.type = 5,
                          .minHeight = LakeLevel,
                          .maxHeight = LakeLevel,
                          .width = CellsPerSide,
                          .height = CellsPerSide}};
    pond.heights.assign(Corners, LakeLevel);
    pond.depths.assign(Corners, 128);
    tile.chunks[PondChunk].liquidLayers = {pond};
}

Adt Highlands(std::vector<std::string> textures)
{
    const auto placeOf = [](int x, int z) { return Vector2{x * StepLength, z * StepLength}; };
    const Field height([&](int x, int z) { return HeightAt(placeOf(x, z)); });
    const Field dirt([&](int x, int z) { return DirtAt(placeOf(x, z), height.at(x, z)); });
    // Rock shows on steep ground once it is high enough, and on any slope near the tops. The sum
    // can reach 2, which map turns into opaque.
    const Field rock([&](int x, int z) {
        return Step(0.94f, 0.84f, NormalAt(height, x, z).y) * Step(16, 36, height.at(x, z)) +
               Step(48, 66, height.at(x, z));
    });
    // Steeper ground needs more height: level ground is fully white from 110 - 36 = 74, ground
    // whose normal has a y of 0.84 from about 80.
    const Field snow([&](int x, int z) {
        return Step(104, 110, height.at(x, z) + 36 * NormalAt(height, x, z).y);
    });
    const Field shadows = Shadows(height);

    Adt tile{.textures = std::move(textures)};
    for (int i = 0; i < ChunksPerTile; ++i) {
        const int left = i % ChunksPerSide * StepsPerChunk, top = i / ChunksPerSide * StepsPerChunk;
        AdtChunk& chunk = tile.chunks[i];
        ShapeChunk(chunk, height, left, top);
        // The first layer has no map and lies under the others. The numbers follow the order of
        // the textures in AddHighlands.
        chunk.layers = {{0},
                        {1, dirt.map(left, top)},
                        {2, rock.map(left, top)},
                        {3, snow.map(left, top), AlphaKind::Compressed}};
        chunk.shadow = shadows.map(left, top);
    }
    tile.chunks[PitChunk].holes = PitHoles;
    AddWaters(tile);
    return tile;
}

Bytes Mottled(std::initializer_list<Colour> colours, int cells)
{
    const auto colourAt = [&](Vector2 uv) {
        return Gradient(colours, TileNoise(uv, cells, 3, cells));
    };
    return BuildBlp(Paint(64, 64, colourAt), BlpKind::Dxt1);
}

} // namespace

void AddHighlands(Game& game)
{
    // An array keeps this order, which the layer numbers rely on; a map sorted by name would put
    // Dirt before Grass.
    const std::pair<std::string, Bytes> grounds[] = {
        {"Tileset\\Highlands\\Grass.blp",
         Mottled({Rgb(0x6FB044), Rgb(0x93CC58), Rgb(0xB4DC70)}, 7)},
        {"Tileset\\Highlands\\Dirt.blp", Mottled({Rgb(0xD2A66C), Rgb(0xF8DCA4)}, 8)},
        {"Tileset\\Highlands\\Rock.blp", Mottled({Rgb(0x7C7470), Rgb(0xB0A69C), Rgb(0xD8D0C4)}, 5)},
        {"Tileset\\Highlands\\Snow.blp", Mottled({Rgb(0xF0F6FF), Rgb(0xFFFFFF)}, 4)},
    };
    std::vector<std::string> names;
    for (const auto& [name, texture] : grounds) {
        game.addFile(name, texture);
        names.push_back(name);
    }
    game.addFile(HighlandsFile, BuildAdt(Highlands(std::move(names))));

    for (int frame = 1; frame <= LiquidFrameCount; ++frame) {
        const Image ripples = Paint(16, 16, [&](Vector2 uv) {
            // The last frame completes a whole turn, so the frames repeat without a jump. The
            // phase also gains one turn across each side of the picture, so copies of it join.
            const float wave = std::sin(2 * Pi * (uv.x + uv.y + 1.f * frame / LiquidFrameCount));
            return Mix(Rgb(0x2C6C9C), Rgb(0x8CC8E8), 0.5f + wave / 2);
        });
        game.addFile(LiquidFrameName(LakeFrames, frame), BuildBlp(ripples));
    }
}

} // namespace lumbrix::sample
