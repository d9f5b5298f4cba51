/*
 * Uploads a chunk's alpha maps and shadow, and paints its strip with them. The constructor picks
 * the way of drawing once: a blend map means one pass with a terrain program, no blend map means a
 * pass for each layer and one for the shadow. Prepare sets the blending and the texture units that
 * both ways rely on, so it must run before the first draw. Each draw hands that state on to the
 * next chunk as it found it.
 */
#include "scene/world/terrain_paint.h"

#include "scene/video.h"
#include "scene/world/alpha_maps.h"
#include "scene/world/shaders.h"
#include "scene/world/world_light.h"

#include <algorithm>

namespace lumbrix {
namespace {

GlTexture UploadMap(GLenum format, const void* texels)
{
    GlTexture map = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, map.id());
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_ALPHA ? GL_ALPHA8 : GL_RGBA8, AlphaMapSide,
                 AlphaMapSide, 0, format, GL_UNSIGNED_BYTE, texels);
    SetLinearFilters();
    SetWrapping(GL_CLAMP_TO_EDGE);
    return map;
}

GlTexture UploadAlphaMap(const Bytes& map)
{
    return map.empty() ? GlTexture() : UploadMap(GL_ALPHA, map.data());
}

GlTexture UploadBlendMap(const MapChunkData& chunk)
{
    // Stands in for maps that are absent. It is static because the lambdas return pointers into
    // it.
    static constexpr std::array<std::uint8_t, AlphaMapSize> Nowhere{};
    const auto texelsOf = [](const Bytes& map) {
        return map.empty() ? Nowhere.data() : map.data();
    };
    const auto layer = [&](std::size_t i) {
        return i < chunk.layers.size() ? texelsOf(chunk.layers[i].alphaMap) : Nowhere.data();
    };
    // The bottom layer needs no channel, as it lies under the others. With two layers, green and
    // blue stay 0. A map that is not empty must hold AlphaMapSize bytes, since the loop reads that
    // many.
    const auto *red = layer(1), *green = layer(2), *blue = layer(3),
               *alpha = texelsOf(chunk.shadow);

    std::array<std::uint8_t[4], AlphaMapSize> texels;
    for (std::size_t i = 0; i < AlphaMapSize; ++i) {
        texels[i][0] = red[i];
        texels[i][1] = green[i];
        texels[i][2] = blue[i];
        texels[i][3] = alpha[i];
    }
    return UploadMap(GL_RGBA, texels.data());
}

/// Texture 0 switches the unit off.
void UseTexture(GLenum unit, TextureId texture)
{
    glActiveTextureARB(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetEnabled(GL_TEXTURE_2D, texture != 0);
}

void DrawStrip(std::span<const std::uint16_t> strip)
{
    glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(strip.size()), GL_UNSIGNED_SHORT,
                   strip.data());
}

/// Overlays change the colour of ground that is there already, but not its depth or its opacity.
void SetOverlay(bool overlay)
{
    SetEnabled(GL_BLEND, overlay);
    glDepthMask(!overlay);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, !overlay);
}

} // namespace

TerrainPaint::TerrainPaint(const MapChunkData& chunk, std::span<const TextureRef> tileTextures)
{
    // Both ways of drawing take the first texture, so a paint without layers must not be drawn.
    if (chunk.layers.empty())
        return;
    // A program would read black from a texture that did not load, where a pass draws plain ground.
    bool allLoaded = true;
    for (const TerrainLayer& layer : chunk.layers) {
        const bool loaded = layer.textureIndex && tileTextures[*layer.textureIndex].loaded();
        // A texture that is lacking still takes its place as 0, so that indices here match the
        // layers.
        textures.push_back(loaded ? tileTextures[*layer.textureIndex].id() : 0);
        allLoaded &= loaded;
    }

    // Programs count from one layer, hence the - 1. InitShaders must have run by now, or the chunk
    // is set up for passes.
    if (videoSettings.supportShaders && terrainShaders[textures.size() - 1].fragment && allLoaded) {
        blendMap = UploadBlendMap(chunk);
        return;
    }
    // Layer 0 gets an entry too, though no pass reads it, so that the indices match those of
    // `textures`.
    for (const TerrainLayer& layer : chunk.layers)
        alphaMaps.push_back(UploadAlphaMap(layer.alphaMap));
    shadowMap = UploadAlphaMap(chunk.shadow);
}

void TerrainPaint::Prepare()
{
    SetOverlay(false);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(WorldReflectance.data());

    glActiveTextureARB(MapUnit);
    // An alpha texture leaves the colour alone here and scales the opacity: with a primary alpha
    // of 1, a texel of 51 gives 0.2.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The alpha of a layer's texture is its gloss, which must not make the ground see-through.
    glActiveTextureARB(LayerUnit);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR);
}

void TerrainPaint::draw(std::span<const std::uint16_t> strip) const
{
    if (blendMap)
        drawWithProgram(strip);
    else
        drawInPasses(strip);
}

void TerrainPaint::drawWithProgram(std::span<const std::uint16_t> strip) const
{
    UseTexture(LayerUnit, textures.front());
    UseTexture(MapUnit, blendMap.id());
    for (std::size_t layer = 1; layer < textures.size(); ++layer) {
        // Layer 1 goes to unit 2, after the bottom layer and the blend map. A fragment program
        // ignores whether GL_TEXTURE_2D is enabled, so binding is enough.
        glActiveTextureARB(MapUnit + layer);
        glBindTexture(GL_TEXTURE_2D, textures[layer]);
    }

    const ShaderPair& programs = terrainShaders[textures.size() - 1];
    programs.bind();
    // Local parameters belong to the program that is bound, so this has to follow bind.
    glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 0, ShadowColour.data());
    DrawStrip(strip);
    programs.unbind();
}

void TerrainPaint::drawInPasses(std::span<const std::uint16_t> strip) const
{
    const auto pass = [&](TextureId texture, TextureId map) {
        UseTexture(LayerUnit, texture);
        UseTexture(MapUnit, map);
        DrawStrip(strip);
    };
    // The bottom layer goes down without a map, opaque and with depth; the overlays then blend
    // onto it.
    pass(textures.front(), 0);

    SetOverlay(true);
    for (std::size_t layer = 1; layer < textures.size(); ++layer)
        if (alphaMaps[layer])
            pass(textures[layer], alphaMaps[layer].id());
    if (shadowMap) {
        // The shadow is a plain colour, laid on by its map's alpha; lighting would change that
        // colour.
        glDisable(GL_LIGHTING);
        glColor4fv(ShadowColour.data());
        pass(0, shadowMap.id());
        glColor4fv(WorldReflectance.data());
        glEnable(GL_LIGHTING);
    }
    // The next chunk's bottom layer needs blending off and depth writes on again.
    SetOverlay(false);
}

} // namespace lumbrix
