#include "bench/bench.h"
#include "bench/installation.h"
#include "data/axes.h"
#include "data/mpq.h"
#include "sample/blp_builder.h"
#include "sample/paint.h"
#include "sample/places.h"
#include "sample/wmo_builder.h"
#include "scene/frame_state.h"
#include "scene/scene.h"
#include "scene/video.h"
#include "scene/world/alpha_maps.h"
#include "scene/world/map_tile.h"
#include "scene/world/shaders.h"
#include "scene/world/wmo.h"

namespace lumbrix::bench {
namespace {

constexpr int Width = 800, Height = 600;

ArchiveSet Start(std::string_view name, const sample::Game::Content& content)
{
    const fs::path folder = Install(name, content);
    fs::remove(folder / "shaders");
    fs::create_directory_symlink(SHADER_FOLDER, folder / "shaders");
    Require(videoSettings.StartWindowless(Width, Height), "a GL context");
    InitShaders();
    Require(terrainShaders.back().fragment.has_value(), "the terrain programs");
    return sample::OpenGame(folder);
}

/// Triangles with one texture, no light and one draw call.
struct BareMesh {
    struct Vertex {
        Vector2 uv;
        Vector3 position;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// How many samples `draw` puts on the screen.
GLuint SamplesOf(const Work& draw)
{
    GLuint query = 0, samples = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    draw();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return samples;
}

void CompareFrames(const Comparison& comparison, Scene& scene, const BareMesh& mesh,
                   GLenum primitive, const TextureRef& texture, const Work& placeCamera)
{
    const GlBuffer vertices = UploadStaticBuffer(std::as_bytes(std::span(mesh.vertices)));
    const GlBuffer indices = UploadStaticBuffer(std::as_bytes(std::span(mesh.indices)));
    const auto ours = [&] {
        scene.Draw(Width, Height);
        glFinish();
    };
    const auto bare = [&] {
        BeginFrame(Width, Height, {});
        glDisable(GL_LIGHTING);
        glTranslatef(0, 0, -1);
        placeCamera();
        texture.bind();
        const PushedVertexArrays arrays;
        glBindBuffer(GL_ARRAY_BUFFER, vertices.id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.id());
        glInterleavedArrays(GL_T2F_V3F, 0, nullptr);
        glDrawElements(primitive, std::ssize(mesh.indices), GL_UNSIGNED_INT, nullptr);
        glFinish();
    };
    const double coverage = 1.0 * SamplesOf(ours) / SamplesOf(bare);
    Require(coverage > 0.95 && coverage < 1.05, "as much drawn both ways");
    // A frame takes about a round, and the driver's threads yield to every other process.
    constexpr int FrameRounds = 25;
    CompareTimes(comparison, ours, bare, FrameRounds);
}

const Benchmark tileLoading("scene/world/tile-load", [] {
    const ArchiveSet archives = Start("tile", sample::AddHighlands);
    const std::vector<std::string> names = MapTile(sample::HighlandsFile).textureNames;

    const auto ours = [] { Require(MapTile(sample::HighlandsFile).ok, "the tile"); };
    const auto bare = [&] {
        Require(!MPQFile(sample::HighlandsFile).isEof(), "the tile's file");
        std::vector<TextureRef> textures = LoadLiquidFrames(LakeFrames);
        for (const std::string& name : names)
            textures.emplace_back(name);
        const Image blendMap(AlphaMapSide, AlphaMapSide);
        std::vector<GlTexture> maps(ChunksPerTile);
        for (GlTexture& map : maps) {
            map = GlTexture::Create();
            glBindTexture(GL_TEXTURE_2D, map.id());
            SetLinearFilters();
            UploadImage(blendMap);
        }
    };
    CompareTimes({"Load a tile of 256 four-layer chunks", "reading and uploading alone", 1.7}, ours,
                 bare);
});

const Benchmark tileFrame("scene/world/tile-frame", [] {
    const ArchiveSet archives = Start("tile", sample::AddHighlands);
    Scene scene;
    scene.LoadADT(sample::HighlandsFile);
    const MapTile& tile = *scene.adt();

    BareMesh mesh;
    for (const MapChunk& chunk : tile.chunks) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i < VerticesPerChunk; ++i)
            mesh.vertices.push_back({ChunkVertexPlaces()[i] * (1.0f / CellsPerSide),
                                     chunk.vertices[i] - tile.cameraPosition});
        // The doubled ends join the strips with triangles that have no area.
        mesh.indices.push_back(first + chunk.strip.front());
        for (const std::uint16_t index : chunk.strip)
            mesh.indices.push_back(first + index);
        mesh.indices.push_back(mesh.indices.back());
    }
    CompareFrames({"A frame of that tile", "a bare textured draw", 1.5}, scene, mesh,
                  GL_TRIANGLE_STRIP, tile.textures.front(),
                  [] { gluLookAt(0, 0, 0, 1, -0.5, 1, 0, 1, 0); });
});

/// Ten groups of ten walls, each of 2,000 triangles, that face the default view.
void AddLargeObject(sample::Game& game)
{
    sample::Wmo wmo{.materials = {{"Wall.blp"}}, .groups = std::vector<sample::WmoGroup>(10)};
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            wmo.groups[row].pieces.push_back({sample::Surface(40, 25, [&](Vector2 uv) {
                return sample::MeshVertex{{0, (column + uv.x - 5) * 10, (5 - row - uv.y) * 8}};
            })});
    game.addFiles(sample::BuildWmo("Large.wmo", wmo));
    const auto stone = [](Vector2 uv) { return Vector4{uv.x, uv.y, sample::TileNoise(uv, 8), 1}; };
    game.addFile("Wall.blp", sample::BuildBlp(sample::Paint(64, 64, stone), sample::BlpKind::Dxt1));
}

const Benchmark objectFrame("scene/world/object-frame", [] {
    const ArchiveSet archives = Start("object", AddLargeObject);
    Scene scene;
    scene.LoadWMO("Large.wmo");
    scene.wmo()->loadGroup(WMO::AllGroups);
    scene.ResetViewWMO(WMO::AllGroups);

    BareMesh mesh;
    for (const WMOGroupPart& group : scene.wmo()->groups) {
        for (const std::uint16_t index : group.indices)
            mesh.indices.push_back(mesh.vertices.size() + index);
        for (std::size_t i = 0; i < group.vertices.size(); ++i)
            mesh.vertices.push_back({group.texCoords[i], ConvertPositionAxes(group.vertices[i])});
    }
    Require(mesh.indices.size() == 3 * 200'000, "every triangle");
    CompareFrames({"A frame of a 200,000-triangle world object", "a bare textured draw", 1.35},
                  scene, mesh, GL_TRIANGLES, scene.wmo()->textures.front(), [] {
                      glRotatef(-90, 0, 1, 0);
                      glTranslatef(-100, 0, 0);
                  });
});

} // namespace
} // namespace lumbrix::bench
