#pragma once

#include "data/vector.h"

#include <array>
#include <memory>
#include <vector>

namespace lumbrix {

class MapTile;

/// A square of a tile, in the quadtree whose leaves are the tile's chunks.
class MapNode {
public:
    /// The corner and the side count in chunks.
    MapNode(int column, int row, int side) : px(column), py(row), size(side) {}
    MapNode(const MapNode&) = delete;
    MapNode& operator=(const MapNode&) = delete;
    virtual ~MapNode() = default;

    /// Builds the tree below it, and its bounds from those of the chunks.
    void setup(const MapTile& tile);
    virtual void draw() const;

    Vector3 boundsMin, boundsMax;

protected:
    MapNode() = default;

private:
    int px = 0, py = 0, size = 1;
    std::array<const MapNode*, 4> children{};
    /// Those of the children that are not chunks.
    std::vector<std::unique_ptr<MapNode>> branches;
};

} // namespace lumbrix
