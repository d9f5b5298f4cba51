#pragma once

#include "data/vector.h"

#include <algorithm>

namespace lumbrix {

// The corners of a box that holds nothing yet: any point lowers the one and raises the other.
inline constexpr Vector3 EmptyBoundsMin{9999999, 9999999, 9999999};
inline constexpr Vector3 EmptyBoundsMax = -EmptyBoundsMin;

constexpr Vector3 LowerCorner(Vector3 a, Vector3 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

constexpr Vector3 UpperCorner(Vector3 a, Vector3 b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

} // namespace lumbrix
