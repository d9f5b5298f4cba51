#pragma once

// The textures and the doodad models of the waystation.

#include "sample/game.h"
#include "sample/wmo_builder.h"

namespace lumbrix::sample::waystation {

/// The outside takes no light, so sun and shade are in its textures.
enum Material {
    SunnyStone,
    ShadedStone,
    TowerStone,
    SunnyRoof,
    TowerRoof,
    Yard,
    Timber,
    Window,
    Banner,
    Boards,
    Plaster,
};

inline constexpr const char* BrazierModel = "World\\Props\\Brazier.m2";
inline constexpr const char* BarrelModel = "World\\Props\\Barrel.m2";
inline constexpr const char* TableModel = "World\\Props\\Table.m2";

/// Adds the textures; the materials are in the order of `Material`.
std::vector<WmoMaterial> AddMaterials(Game& game);

void AddProps(Game& game);

} // namespace lumbrix::sample::waystation
