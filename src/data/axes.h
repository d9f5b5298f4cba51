#pragma once

// The game's files have z pointing up, the program has y. Everything is converted once, at load.

#include "data/quaternion.h"
#include "data/vector.h"

namespace lumbrix {

/// For positions and normals.
constexpr Vector3 ConvertPositionAxes(Vector3 v)
{
    return {v.x, v.z, -v.y};
}

constexpr Vector3 ConvertScaleAxes(Vector3 v)
{
    return {v.x, v.z, v.y};
}

constexpr Quaternion ConvertQuaternionAxes(Quaternion q)
{
    return {-q.x, -q.z, q.y, q.w};
}

} // namespace lumbrix
