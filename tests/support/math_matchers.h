#pragma once

#include "data/quaternion.h"
#include "data/vector.h"

#include <gmock/gmock.h>

#include <ostream>

namespace lumbrix {

inline void PrintTo(const Vector3& v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline void PrintTo(const Quaternion& q, std::ostream* out)
{
    *out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

namespace test {

MATCHER_P2(IsWithin, tolerance, expected, "")
{
    const auto difference = arg + expected * -1.0f;
    return std::sqrt(Dot(difference, difference)) <= tolerance;
}

/// Matches a `Vector3` or `Quaternion` that is at most `tolerance` away from `expected`.
template <class T = Vector3>
auto IsNear(T expected, float tolerance = 1e-4f)
{
    return IsWithin(tolerance, expected);
}

} // namespace test
} // namespace lumbrix
