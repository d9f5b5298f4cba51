/*
 * Converts rotation matrices to quaternions, normalises quaternions and interpolates between them.
 */
#include "data/quaternion.h"

#include "data/matrix.h"

#include <cmath>

namespace lumbrix {

Quaternion Quaternion::fromMatrix(const Matrix& matrix)
{
    // Each branch divides by the largest component, which keeps the result accurate.
    const auto& m = matrix.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0) {
        // Here `s` is 1 / (4w). The identity has trace 3, which gives s = 0.25 and w = 1.
        const float s = 0.5f / std::sqrt(trace + 1);
        return {(m[2][1] - m[1][2]) * s, (m[0][2] - m[2][0]) * s, (m[1][0] - m[0][1]) * s,
                0.25f / s};
    }
    if (m[1][1] < m[0][0] && m[2][2] < m[0][0]) {
        // In this and the next two branches `s` is four times the largest component. A half turn
        // about x has the diagonal 1, -1, -1, so s = 4 and x = 1.
        const float s = 2 * std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]);
        return {0.25f * s, (m[1][0] + m[0][1]) / s, (m[2][0] + m[0][2]) / s,
                (m[2][1] - m[1][2]) / s};
    }
    if (m[1][1] > m[2][2]) {
        const float s = 2 * std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]);
        return {(m[1][0] + m[0][1]) / s, 0.25f * s, (m[2][1] + m[1][2]) / s,
                (m[0][2] - m[2][0]) / s};
    }
    const float s = 2 * std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]);
    return {(m[2][0] + m[0][2]) / s, (m[2][1] + m[1][2]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
}

void Quaternion::normalize()
{
    // The test keeps a zero quaternion from dividing by zero.
    if (const float squared = Dot(*this, *this); squared > 0)
        *this = *this * (1 / std::sqrt(squared));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t)
{
    // Between nearly parallel quaternions the plane of the arc is lost in rounding.
    constexpr float NearlyParallel = 0.9995f;
    const float dot = Dot(from, to);
    // Also catches nearly opposite quaternions and keeps `acos` within its domain. The straight
    // mix is not normalised.
    if (std::abs(dot) > NearlyParallel)
        return from * (1 - t) + to * t;

    const float angle = std::acos(dot) * t;
    // Removes the part of `to` that lies along `from`; what is left, at length 1, spans the arc.
    // This needs unit inputs. With dot = 0 and t = 0.5 the angle is 45 degrees, and both weigh
    // about 0.707.
    Quaternion across = to + from * -dot;
    across.normalize();
    return from * std::cos(angle) + across * std::sin(angle);
}

} // namespace lumbrix
