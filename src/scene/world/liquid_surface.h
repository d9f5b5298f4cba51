#pragma once

#include "scene/gl.h"
#include "scene/texture.h"
#include "scene/world/adt_format.h"

namespace lumbrix {

inline constexpr std::string_view LavaFrames = "XTextures\\lava\\lava";
inline constexpr std::string_view LakeFrames = "XTextures\\river\\lake_a";
inline constexpr std::string_view OceanFrames = "XTextures\\ocean\\ocean_h";
inline constexpr int LiquidFrameCount = 30;

/// The texture file of a frame; they count from 1.
std::string LiquidFrameName(std::string_view base, int frame);
std::vector<TextureRef> LoadLiquidFrames(std::string_view base);

/// The liquid of one chunk: its frames and a display list of its quads. Nothing draws it.
class LiquidSurface {
public:
    enum class Type { Lava = 0, Water = 2 };

    LiquidSurface(Vector3 corner, float cellSide) : position(corner), tileSize(cellSide) {}

    /// `flags` are those of the chunk's header.
    void initFromMCLQ(const LiquidGrid& grid, std::uint32_t flags);

    Vector3 position;
    float tileSize;
    Type type = Type::Lava;
    int transparency = -1;
    std::vector<TextureRef> textures;
    /// Its third texture coordinate is the shade.
    GlDisplayList displayList;

private:
    void loadTextures(std::string_view base) { textures = LoadLiquidFrames(base); }
    void buildList(const LiquidGrid& grid);
};

} // namespace lumbrix
