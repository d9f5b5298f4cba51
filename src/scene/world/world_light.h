#pragma once

#include "data/vector.h"

namespace lumbrix {

inline constexpr float WorldAmbient = 0.35f;

/// No lamp shines on the ground or on a world object's walls, only a dim ambient light. They give
/// back twice what they get, so that their textures can be judged.
inline constexpr Vector4 WorldReflectance{2, 2, 2, 1};

} // namespace lumbrix
