/*
 * Builds and draws a quadtree over a tile's chunks: setup halves each square until the halves are
 * single chunks and merges the bounds on the way back up, so the chunks' own bounds must be set
 * before it runs.
 */
#include "scene/world/map_node.h"

#include "scene/world/bounds.h"
#include "scene/world/map_tile.h"

namespace lumbrix {

void MapNode::setup(const MapTile& tile)
{
    boundsMin = EmptyBoundsMin;
    boundsMax = EmptyBoundsMax;
    const int half = size / 2;
    for (int i = 0; i < std::ssize(children); ++i) {
        // In a square of 16 at 0, 0, child 3 starts at column 8, row 8.
        const int column = px + i % 2 * half;
        const int row = py + i / 2 * half;
        if (half == 1) {
            children[i] = &tile.chunkAt(column, row);
        } else {
            branches.push_back(std::make_unique<MapNode>(column, row, half));
            branches.back()->setup(tile);
            children[i] = branches.back().get();
        }
        boundsMin = LowerCorner(boundsMin, children[i]->boundsMin);
        boundsMax = UpperCorner(boundsMax, children[i]->boundsMax);
    }
}

void MapNode::draw() const
{
    for (const MapNode* child : children)
        child->draw();
}

} // namespace lumbrix
