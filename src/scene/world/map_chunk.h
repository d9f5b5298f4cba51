#pragma once

#include "scene/world/liquid_surface.h"
#include "scene/world/map_node.h"
#include "scene/world/terrain_paint.h"

namespace lumbrix {

/// One of a tile's 16 x 16 squares of ground. One that the file lacks stays empty.
class MapChunk : public MapNode, public MapChunkData {
public:
    /// Takes over what was read and makes the GL objects for it.
    void init(const MapTile& tile, MapChunkData data);

    /// Draws in the state that `MapTile::draw` sets.
    void draw() const override;

    Vector3 center;
    float radius = 0;
    /// Built from `liquidGrid`.
    std::optional<LiquidSurface> liquid;
    /// The triangles, as indices into `vertices`.
    std::vector<std::uint16_t> strip;

private:
    void measure();

    TerrainPaint paint;
    GlBuffer vertexBuffer, normalBuffer;
};

} // namespace lumbrix
