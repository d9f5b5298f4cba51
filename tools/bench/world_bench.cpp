/*
 * Times loading and drawing made-up game content against yardsticks that do the same job with bare
 * OpenGL calls. Each benchmark installs its content and starts a windowless context through Start,
 * then builds its yardstick from what the program's own loader parsed. The two frame benchmarks go
 * through CompareFrames, which times nothing until both ways have drawn about as many samples and
 * nearly the same picture. The yardsticks borrow textures from the loaded tile or object, so the
 * scene must outlive them.
 */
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
#include "scene/world/world_light.h"

#include <cstdlib>

namespace lumbrix::bench {
namespace {

constexpr int Width = 800, Height = 600;

ArchiveSet Start(std::string_view name, const sample::Game::Content& content)
{
    const fs::path folder = Install(name, content);
    // A link cannot be made where the name is taken, so whatever was installed there goes first. A
    // missing entry is no error here, but a folder that still holds files makes remove throw.
    fs::remove(folder / "shaders");
    fs::create_directory_symlink(SHADER_FOLDER, folder / "shaders");
    Require(videoSettings.StartWindowless(Width, Height), "a GL context");
    InitShaders();
    // BareGround draws with the last of the terrain programs, so that one must have its fragment
    // part.
    Require(terrainShaders.back().fragment.has_value(), "the terrain programs");
    return sample::OpenGame(folder);
}

/// Triangles with one texture.
struct BareMesh {
    // Five packed floats with the texture coordinates first, the layout that GL_T2F_V3F names in
    // BareWalls. Reordering or adding fields would garble the draw.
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
    // Asking for the result waits until the GPU has finished the draw. Hidden surfaces that were
    // drawn first count too, so the number can exceed the pixels of the screen.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return samples;
}

Image PictureOf(const Work& draw)
{
    draw();
    return ReadPixels(Width, Height);
}

/// Whether nearly every pixel has nearly the same colour in both, which the edges of triangles
/// that the two ways place a little apart may not have.
bool AlikePictures(const Image& a, const Image& b)
{
    constexpr int MostDifference = 8;
    constexpr double MostUnlikePart = 0.01;
    const auto unlike = [](const Pixel& p, const Pixel& q) {
        // One channel is enough to make a pixel unlike; a difference of exactly 8 still passes.
        return std::abs(p.r - q.r) > MostDifference || std::abs(p.g - q.g) > MostDifference ||
               std::abs(p.b - q.b) > MostDifference;
    };
    std::size_t unlikePixels = 0;
    // Both pictures must be of one size, since the pixels of the second are looked up by the
    // indices of the first.
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        unlikePixels += unlike(a.pixels[i], b.pixels[i]);
    // Of the 480,000 pixels of an 800 by 600 picture, up to 4,800 may be unlike.
    return unlikePixels <= MostUnlikePart * a.pixels.size();
}

/// Times the scene's frame against `drawBare`, which draws the same picture the barest way in a
/// frame that has just begun, from the camera that `placeCamera` sets.
void CompareFrames(const Comparison& comparison, Scene& scene, const Work& placeCamera,
                   const Work& drawBare)
{
    // glFinish holds the call until the GPU is done; without it the time would cover little more
    // than queueing the commands.
    const auto ours = [&] {
        scene.Draw(Width, Height);
        glFinish();
    };
    const auto bare = [&] {
        BeginFrame(Width, Height, scene.backgroundColour);
        // This comes before the camera's own transforms, so it moves the picture along the view
        // axis wherever the camera stands.
        glTranslatef(0, 0, -1);
        placeCamera();
        drawBare();
        glFinish();
    };
    // A yardstick that leaves out part of the work is not one.
    const double coverage = 1.0 * SamplesOf(ours) / SamplesOf(bare);
    Require(coverage > 0.95 && coverage < 1.05, "as much drawn both ways");
    Require(AlikePictures(PictureOf(ours), PictureOf(bare)), "the same picture both ways");
    // A frame takes about a round, and the driver's threads yield to every other process.
    constexpr int FrameRounds = 25;
    CompareTimes(comparison, ours, bare, FrameRounds);
}

/// A mesh of walls that have no light of their own, drawn in one call.
class BareWalls {
public:
    BareWalls(const BareMesh& mesh, const TextureRef& wallTexture)
        : vertexBuffer(UploadStaticBuffer(std::as_bytes(std::span(mesh.vertices)))),
          indexBuffer(UploadStaticBuffer(std::as_bytes(std::span(mesh.indices)))),
          indexCount(std::ssize(mesh.indices)), texture(wallTexture)
    {
    }

    void draw() const
    {
        // As the ambient light leaves walls without vertex colours.
        constexpr float Brightness = WorldAmbient * WorldReflectance.x;
        glDisable(GL_LIGHTING);
        glColor3f(Brightness, Brightness, Brightness);
        texture.bind();
        const PushedVertexArrays arrays;
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.id());
        // With a buffer bound, the null pointer means its first byte, so the binding has to come
        // before this call. A stride of 0 means that the vertices are packed.
        glInterleavedArrays(GL_T2F_V3F, 0, nullptr);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    }

private:
    GlBuffer vertexBuffer, indexBuffer;
    GLsizei indexCount;
    // Only a reference, so the texture must live as long as the walls.
    const TextureRef& texture;
};

const Benchmark tileLoading("scene/world/tile-load", [] {
    const ArchiveSet archives = Start("tile", sample::AddHighlands);
    // The tile is parsed once here, outside the timing, so that the yardstick knows which textures
    // to load without paying for the parse.
    const std::vector<std::string> names = MapTile(sample::HighlandsFile).textureNames;

    // The tile is a temporary, so the time includes destroying it, as the yardstick's includes
    // freeing its textures and maps.
    const auto ours = [] { Require(MapTile(sample::HighlandsFile).ok, "the tile"); };
    const auto bare = [&] {
        Require(!MPQFile(sample::HighlandsFile).isEof(), "the tile's file");
        std::vector<TextureRef> textures = LoadLiquidFrames(LakeFrames);
        for (const std::string& name : names)
            textures.emplace_back(name);
        // One blank picture serves every chunk: the yardstick counts the cost of uploading the
        // maps, not of working out their texels.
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

/// A tile's ground in one buffer, each chunk with its four layers and the map that blends them.
class BareGround {
public:
    explicit BareGround(const MapTile& tile)
    {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (const MapChunk& chunk : tile.chunks) {
            // The layer array of a chunk has exactly this many places and draw binds them all.
            // More layers would be written past its end, and fewer would leave texture 0 bound.
            Require(chunk.layers.size() == MostTerrainLayers, "four layers in every chunk");
            // The indices of a strip count from its own chunk's first vertex. In the shared
            // buffer, index 3 of the third chunk becomes 2 * VerticesPerChunk + 3.
            const auto first = static_cast<std::uint32_t>(vertices.size());
            for (int i = 0; i < VerticesPerChunk; ++i) {
                // Dividing the place in cells by the cells per side gives 0 to 1 across the chunk.
                // At the far edge the layer coordinate is then 1 and the map coordinate 62/64, or
                // 0.96875.
                const Vector2 place = ChunkVertexPlaces()[i] * (1.0f / CellsPerSide);
                // The last texels of a map only repeat those before them.
                vertices.push_back({chunk.vertices[i] - tile.cameraPosition, chunk.normals[i],
                                    place, place * (62.0f / 64)});
            }
            Chunk& bare = chunks.emplace_back();
            // Counted in indices, not bytes; draw multiplies by four. After a first strip of 700
            // indices, the second starts at 700, which is byte 2,800.
            bare.firstIndex = indices.size();
            bare.indexCount = std::ssize(chunk.strip);
            for (const std::uint16_t index : chunk.strip)
                indices.push_back(first + index);
            // Only the ids are kept, so the tile must stay loaded while the ground is drawn. Each
            // layer must have a texture index, as it is read unchecked.
            for (std::size_t layer = 0; layer < chunk.layers.size(); ++layer)
                bare.layers[layer] = tile.textures[*chunk.layers[layer].textureIndex].id();
            bare.blendMap = UploadBlendMap(chunk);
        }
        vertexBuffer = UploadStaticBuffer(std::as_bytes(std::span(vertices)));
        indexBuffer = UploadStaticBuffer(std::as_bytes(std::span(indices)));
    }

    void draw() const
    {
        glDepthFunc(GL_LEQUAL);
        ApplyWorldLighting();
        // Chosen before colour material is enabled, so that the current colour never overwrites
        // another property. The colour set below then drives ambient and diffuse, while the
        // specular stays as glMaterialfv sets it.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        constexpr Vector4 Specular{1, 1, 1, 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, Specular.data());
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20);
        // Keeps the highlight in the secondary colour, apart from the light that the textures are
        // multiplied by.
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
        glColor4fv(WorldReflectance.data());

        const PushedVertexArrays arrays;
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.id());
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), Offset(offsetof(Vertex, position)));
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
        for (const auto& [unit, field] : {std::pair{LayerUnit, offsetof(Vertex, layerCoord)},
                                          std::pair{MapUnit, offsetof(Vertex, mapCoord)}}) {
            // Selects the unit whose coordinate array the next two calls set up; glActiveTexture
            // does not affect these arrays.
            glClientActiveTexture(unit);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), Offset(field));
        }
        glClientActiveTexture(LayerUnit);

        terrainShaders.back().bind();
        // Local parameters belong to the program that is bound, so this has to follow bind.
        glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 0, ShadowColour.data());
        for (const Chunk& chunk : chunks) {
            glActiveTexture(LayerUnit);
            glBindTexture(GL_TEXTURE_2D, chunk.layers[0]);
            glActiveTexture(MapUnit);
            glBindTexture(GL_TEXTURE_2D, chunk.blendMap.id());
            // The first layer has a unit of its own and the blend map takes MapUnit, so layers 1
            // to 3 land on MapUnit + 1 to MapUnit + 3.
            for (std::size_t layer = 1; layer < chunk.layers.size(); ++layer) {
                glActiveTexture(MapUnit + layer);
                glBindTexture(GL_TEXTURE_2D, chunk.layers[layer]);
            }
            glDrawElements(GL_TRIANGLE_STRIP, chunk.indexCount, GL_UNSIGNED_INT,
                           Offset(chunk.firstIndex * sizeof(std::uint32_t)));
        }
        terrainShaders.back().unbind();
        glActiveTexture(LayerUnit);
    }

private:
    struct Vertex {
        Vector3 position, normal;
        Vector2 layerCoord, mapCoord;
    };

    struct Chunk {
        std::array<TextureId, MostTerrainLayers> layers{};
        GlTexture blendMap;
        std::size_t firstIndex = 0;
        GLsizei indexCount = 0;
    };

    static const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

    /// The alpha maps of the layers above the first in red, green and blue, the shadow in alpha.
    static GlTexture UploadBlendMap(const MapChunk& chunk)
    {
        // Starts as zeros, so a missing alpha map or shadow leaves its channel at 0. Texel 10 of
        // layer 2 goes to byte 4 * 10 + 2 - 1 = 41, its green. No map may hold more than
        // AlphaMapSize entries.
        std::vector<std::uint8_t> texels(4 * AlphaMapSize);
        for (std::size_t layer = 1; layer < chunk.layers.size(); ++layer)
            for (std::size_t i = 0; i < chunk.layers[layer].alphaMap.size(); ++i)
                texels[4 * i + layer - 1] = chunk.layers[layer].alphaMap[i];
        for (std::size_t i = 0; i < chunk.shadow.size(); ++i)
            texels[4 * i + 3] = chunk.shadow[i];
        GlTexture map = GlTexture::Create();
        glBindTexture(GL_TEXTURE_2D, map.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AlphaMapSide, AlphaMapSide, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
        SetLinearFilters();
        // With repeating, linear filtering at the edge would mix in texels from the opposite side
        // of the map.
        SetWrapping(GL_CLAMP_TO_EDGE);
        return map;
    }

    std::vector<Chunk> chunks;
    GlBuffer vertexBuffer, indexBuffer;
};

const Benchmark tileFrame("scene/world/tile-frame", [] {
    const ArchiveSet archives = Start("tile", sample::AddHighlands);
    Scene scene;
    scene.LoadADT(sample::HighlandsFile);
    const BareGround ground(*scene.adt());
    // The yardstick's camera stands at the origin because BareGround has subtracted the tile's
    // camera position from every vertex. Its direction has to match the view that the scene has
    // after loading, or the pictures differ.
    CompareFrames(
        {"A frame of that tile", "its chunks' layers drawn bare", 1.2}, scene,
        [] { gluLookAt(0, 0, 0, 1, -0.5, 1, 0, 1, 0); }, [&] { ground.draw(); });
});

/// Ten groups of ten walls, each of 2,000 triangles, that face the default view.
void AddLargeObject(sample::Game& game)
{
    sample::Wmo wmo{.materials = {{"Wall.blp"}}, .groups = std::vector<sample::WmoGroup>(10)};
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            wmo.groups[row].pieces.push_back({sample::Surface(40, 25, [&](Vector2 uv) {
                // Each wall is 10 wide and 8 high, side by side in the plane x = 0. Columns run
                // from -50 to 50 and rows from 40 down to -40, so no wall hides another.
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
    // Every group has to be loaded before its vertices and indices are copied below.
    scene.wmo()->loadGroup(WMO::AllGroups);
    scene.ResetViewWMO(WMO::AllGroups);

    BareMesh mesh;
    for (const WMOGroupPart& group : scene.wmo()->groups) {
        // Has to run before the group's vertices are appended, while the size of the list is still
        // the group's first vertex. With 10,000 vertices before it, index 5 becomes 10,005.
        for (const std::uint16_t index : group.indices)
            mesh.indices.push_back(mesh.vertices.size() + index);
        for (std::size_t i = 0; i < group.vertices.size(); ++i)
            mesh.vertices.push_back({group.texCoords[i], ConvertPositionAxes(group.vertices[i])});
    }
    // Ten groups of ten walls of 2,000 triangles give 600,000 indices.
    Require(mesh.indices.size() == 3 * 200'000, "every triangle");
    // The object has a single material, so its first texture serves all the walls.
    const BareWalls walls(mesh, scene.wmo()->textures.front());
    CompareFrames(
        {"A frame of a 200,000-triangle world object", "a bare textured draw", 1.35}, scene,
        [] {
            // The last transform meets the vertices first: the origin moves to x = -100, and the
            // turn then takes it to z = -100, straight ahead of the eye.
            glRotatef(-90, 0, 1, 0);
            glTranslatef(-100, 0, 0);
        },
        [&] { walls.draw(); });
});

} // namespace
} // namespace lumbrix::bench
