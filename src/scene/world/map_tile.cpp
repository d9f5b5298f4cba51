/*
 * Loads one map tile and draws its ground. The constructor reads the file into plain data, loads
 * the textures it names, gives each chunk its part and last builds the quadtree over the chunks.
 * Drawing sets the camera and the state that the chunks share, then lets the tree draw them. A
 * tile whose file could not be read keeps `ok` false and draws nothing.
 */
#include "scene/world/map_tile.h"

#include "data/mpq.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/video.h"

#include <algorithm>

namespace lumbrix {
namespace {

constexpr Vector3 ViewDirection{1, -0.5f, 1};

/// The two digits that begin `fromEnd` characters before the end; 0 for a name too short.
int TileNumber(std::string_view name, std::size_t fromEnd)
{
    // In "World_32_48.adt", 9 characters from the end give 32 and 6 give 48.
    return name.size() < fromEnd ? 0 : LeadingInt(name.substr(name.size() - fromEnd, 2));
}

/// The variant of a texture whose alpha holds its gloss, where the game has one.
std::string GlossyVariant(const std::string& name)
{
    constexpr std::size_t ExtensionLength = std::string_view(".blp").size();
    if (name.size() < ExtensionLength)
        return name;
    const std::string glossy = std::string(name).insert(name.size() - ExtensionLength, "_s");
    return MPQFile::exists(glossy) ? glossy : name;
}

GlBuffer UploadTexCoords(float acrossChunk)
{
    PerVertex<Vector2> coords;
    // Places run from 0 to 8 cells, so with 62 / 64 across the chunk the last vertex of a row gets
    // 0.96875.
    std::ranges::transform(ChunkVertexPlaces(), coords.begin(),
                           [&](Vector2 place) { return place * (acrossChunk / CellsPerSide); });
    return UploadStaticBuffer(std::as_bytes(std::span(coords)));
}

void EnableTexCoords(GLenum unit, const GlBuffer& coords)
{
    glClientActiveTextureARB(unit);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // glTexCoordPointer takes the buffer that is bound when it is called; the null pointer is then
    // an offset of 0 into it.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, coords.id());
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
}

void SetGroundMaterial()
{
    glEnable(GL_LIGHTING);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    if (videoSettings.supportShaders) {
        constexpr Vector4 Specular{1, 1, 1, 1};
        constexpr float Shininess = 20;
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, Specular.data());
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Shininess);
        // Keeps the highlight in a colour of its own, which texturing does not multiply.
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    }
}

} // namespace

MapTile::MapTile(const std::string& fileName, bool alphaMaps8Bit)
    : name(fileName), tileX(TileNumber(fileName, std::string_view("32_48.adt").size())),
      tileY(TileNumber(fileName, std::string_view("48.adt").size())), baseX(tileX * TileSide),
      baseZ(tileY * TileSide)
{
    Log("Loading tile {}", name);
    const MPQFile file(name);
    ok = !file.isEof();
    if (!ok) {
        Log("Error: loading {}", name);
        return;
    }

    MapTileData data = ReadMapTile(file.bytes(), name, alphaMaps8Bit);
    // Layers refer to textures by their place in this list, so its order must be kept.
    loadTextures(std::move(data.textureNames));
    if (std::ranges::any_of(data.chunks, &MapChunkData::present))
        loadWaterTextures();
    InitTerrainTexCoords();
    for (std::size_t i = 0; i < chunks.size(); ++i)
        chunks[i].init(*this, std::move(data.chunks[i]));
    // The tree reads the chunks' bounds and keeps pointers to the chunks, so it comes after their
    // init, and `chunks` must not be resized afterwards.
    root.setup(*this);
}

MapTile::~MapTile()
{
    if (ok)
        Log("Unloading tile {},{}", tileX, tileY);
}

void MapTile::loadTextures(std::vector<std::string> names)
{
    textureNames = std::move(names);
    for (std::string& textureName : textureNames) {
        if (videoSettings.supportShaders)
            textureName = GlossyVariant(textureName);
        textures.emplace_back(textureName).bind();
        SetWrapping(GL_REPEAT);
    }
}

void MapTile::InitTerrainTexCoords()
{
    // The last texels of a map only repeat those before them.
    constexpr float UsedPartOfMap = 62.0f / 64;
    layerCoords = UploadTexCoords(1);
    mapCoords = UploadTexCoords(UsedPartOfMap);
}

void MapTile::enableArrays() const
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    EnableTexCoords(MapUnit, mapCoords);
    EnableTexCoords(LayerUnit, layerCoords);
}

void MapTile::draw()
{
    if (!ok)
        return;
    const PushedMatrix matrix;
    // The last of these calls acts on a vertex first: the camera moves to the origin, then the
    // view turns to ViewDirection, then by viewRotation.
    glRotatef(viewRotation.y, 1, 0, 0);
    glRotatef(viewRotation.x, 0, 1, 0);
    gluLookAt(0, 0, 0, ViewDirection.x, ViewDirection.y, ViewDirection.z, 0, 1, 0);
    glTranslatef(-cameraPosition.x, -cameraPosition.y, -cameraPosition.z);

    // These groups cover what is set below and in TerrainPaint; state from another group would
    // need its bit here to be restored.
    const PushedAttributes attributes(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT |
                                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT);
    const PushedVertexArrays arrays;
    enableArrays();
    glEnable(GL_DEPTH_TEST);
    // The overlay passes draw the same triangles again at the same depth, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    SetGroundMaterial();
    TerrainPaint::Prepare();
    root.draw();
}

} // namespace lumbrix
