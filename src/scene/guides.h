#pragma once

// Aids drawn beside the model. Each leaves the GL state as it found it.

#include "scene/lights.h"

namespace lumbrix {

/// A chequerboard of unit squares in the plane y = 0.
void RenderGrid();

/// A ball of the light's colour at its place, with a pointer when it is directional.
void RenderLight(const LightDetails& light);

} // namespace lumbrix
