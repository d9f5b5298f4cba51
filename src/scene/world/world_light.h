#pragma once

#include "data/vector.h"

namespace lumbrix {

inline constexpr float WorldAmbient = 0.35f;

/// No lamp shines on the ground or on a world object's walls, only a dim ambient light. They give
/// back twice what they get, so that their textures can be judged.
inline constexpr Vector4 WorldReflectance{2, 2, 2, 1};

/// What the ground turns to in shadow. Its alpha is how much of the shadow map's value counts.
inline constexpr Vector4 ShadowColour{0.09f, 0.07f, 0.05f, 0.9f};

} // namespace lumbrix
