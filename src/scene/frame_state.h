#pragma once

// The GL state of a frame. Each frame sets all of it, so none depends on what was drawn before.

#include "scene/lights.h"

namespace lumbrix {

/// Clears the draw buffer to a transparent `colour` and sets the viewport, the projection, an
/// identity model-view matrix and the switches that drawing starts from.
void BeginFrame(int width, int height, Vector3 colour);

/// The material, the ambient light and the user's lights, for a model and its sky.
void ApplyLighting(const Lighting& lighting, bool modelHasLights);

/// Places the lights that are `relative`, or those that are not, by the current matrix.
void PlaceLights(const Lighting& lighting, bool relative);

/// The fixed lighting of world objects and tiles, in which the user's lights have no part.
void ApplyWorldLighting();

/// Multiplies the current matrix by a move and then turns about x, y and z.
void TranslateAndTurn(Vector3 offset, Vector3 degrees);

} // namespace lumbrix
