#pragma once

// The sample's world object and map tile.

#include "sample/game.h"

namespace lumbrix::sample {

inline constexpr const char* WaystationFile = "World\\wmo\\Waystation\\Waystation.wmo";
inline constexpr const char* HighlandsFile = "World\\Maps\\Highlands\\Highlands_32_48.adt";

/// A hall with a tower. Group 0 is its outside and group 1 the room; doodad set 0 has the braziers
/// and set 1 a feast.
void AddWaystation(Game& game);

/// Hills of four layers with shadows, a pit, a lake and a pond, and the frames of the water.
void AddHighlands(Game& game);

} // namespace lumbrix::sample
