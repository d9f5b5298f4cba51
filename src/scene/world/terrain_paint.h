#pragma once

#include "scene/gl.h"
#include "scene/texture.h"
#include "scene/world/tile_data.h"

namespace lumbrix {

/// The texture units that take the two sets of terrain coordinates.
inline constexpr GLenum LayerUnit = GL_TEXTURE0;
inline constexpr GLenum MapUnit = GL_TEXTURE1;

/// What a chunk is painted with: its layers' textures, and the maps that say where each layer and
/// the shadow lie. It draws in one pass where a terrain program can, else in one pass for each.
class TerrainPaint {
public:
    TerrainPaint() = default;
    /// The tile keeps `tileTextures` for as long as this lives.
    TerrainPaint(const MapChunkData& chunk, std::span<const TextureRef> tileTextures);

    /// Sets what drawing relies on; once before the chunks of a tile, which restores it.
    static void Prepare();

    /// Draws a triangle strip of the current vertex arrays.
    void draw(std::span<const std::uint16_t> strip) const;

private:
    void drawWithProgram(std::span<const std::uint16_t> strip) const;
    void drawInPasses(std::span<const std::uint16_t> strip) const;

    /// One for each layer.
    std::vector<TextureId> textures;

    /// For a program: the alpha maps in red, green and blue, the shadow in alpha.
    GlTexture blendMap;

    /// For passes: one for each layer, but none where a layer has no map.
    std::vector<GlTexture> alphaMaps;
    GlTexture shadowMap;
};

} // namespace lumbrix
