#pragma once

#include "scene/displayable.h"
#include "scene/world/map_chunk.h"

namespace lumbrix {

/// One square of a world map. Its ground is drawn; its liquids are only read and built, and the
/// models that stand on it are not read.
class MapTile : public Displayable {
public:
    /// A missing file leaves `ok` false. Call `InitShaders` first, or it draws without programs.
    explicit MapTile(const std::string& fileName, bool alphaMaps8Bit = false);
    ~MapTile() override;

    /// Draws from its own camera, and leaves the GL's state as it found it.
    void draw() override;

    const MapChunk& chunkAt(int column, int row) const
    {
        return chunks[row * ChunksPerSide + column];
    }

    bool ok = false;
    std::string name;
    /// Its place on the map, from the file name's "_32_48.adt".
    int tileX = 0, tileY = 0;
    float baseX = 0, baseZ = 0;

    std::vector<std::string> textureNames;
    /// One for each name.
    std::vector<TextureRef> textures;
    /// The triangle strip of a chunk without holes.
    const std::vector<std::uint16_t> strip = BuildChunkStrip();
    /// Row by row.
    std::vector<MapChunk> chunks = std::vector<MapChunk>(ChunksPerTile);
    MapNode root{0, 0, ChunksPerSide};

    Vector3 cameraPosition{15137.999f, -60, 18400};
    /// Degrees about the y and the x axis.
    Vector3 viewRotation;

private:
    void loadTextures(std::vector<std::string> names);
    void loadWaterTextures() { waterTextures = LoadLiquidFrames(LakeFrames); }
    void InitTerrainTexCoords();
    void enableArrays() const;

    std::vector<TextureRef> waterTextures;
    GlBuffer layerCoords, mapCoords;
};

} // namespace lumbrix
