/*
 * Makes a chunk that was read drawable and gives it its bounds. `init` takes over the data,
 * measures it, uploads vertices and normals and builds the paint and the liquid. `draw` then binds
 * the two buffers and leaves the layers to the paint.
 */
#include "scene/world/map_chunk.h"

#include "scene/world/map_tile.h"

#include <algorithm>

namespace lumbrix {

void MapChunk::init(const MapTile& tile, MapChunkData data)
{
    MapChunkData::operator=(std::move(data));
    if (!present)
        return;

    measure();
    // A chunk without holes takes a copy of the tile's strip.
    strip = header.holes != 0 ? BuildStripWithHoles(header.holes) : tile.strip;
    vertexBuffer = UploadStaticBuffer(std::as_bytes(std::span(vertices)));
    normalBuffer = UploadStaticBuffer(std::as_bytes(std::span(normals)));
    paint = TerrainPaint(*this, tile.textures);
    if (liquidGrid) {
        liquid.emplace(Vector3{baseX, liquidGrid->maxHeight, baseZ}, CellSide);
        liquid->initFromMCLQ(*liquidGrid, header.flags);
    }
}

void MapChunk::measure()
{
    const auto [lowest, highest] = std::ranges::minmax(vertices, {}, &Vector3::y);
    boundsMin = {baseX, lowest.y, baseZ};
    boundsMax = {baseX + ChunkSide, highest.y, baseZ + ChunkSide};
    radius = (boundsMax - boundsMin).length() / 2;
    if (liquidGrid)
        boundsMax.y = std::max(boundsMax.y, liquidGrid->maxHeight);
    center = (boundsMin + boundsMax) * 0.5f;
}

void MapChunk::draw() const
{
    if (layers.empty() || strip.empty())
        return;
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer.id());
    // With a buffer bound, null means its first byte, so each bind has to come before its pointer
    // call.
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, normalBuffer.id());
    glNormalPointer(GL_FLOAT, 0, nullptr);
    paint.draw(strip);
}

} // namespace lumbrix
