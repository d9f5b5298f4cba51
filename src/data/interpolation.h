#pragma once

// Each works component by component on anything that can be added and scaled.

namespace lumbrix {

template <class T>
constexpr T InterpolateLinear(T a, T b, float r)
{
    return a * (1 - r) + b * r;
}

template <class T>
constexpr T InterpolateHermite(T k1, T k2, float r, T m1, T m2)
{
    const float r2 = r * r, r3 = r2 * r;
    return k1 * (2 * r3 - 3 * r2 + 1) + k2 * (3 * r2 - 2 * r3) + m1 * (r3 - 2 * r2 + r) +
           m2 * (r3 - r2);
}

/// The curve's control points are the operands in their order here: it runs from `k1` to `c2`.
template <class T>
constexpr T InterpolateBezier(T k1, T k2, float r, T c1, T c2)
{
    const float s = 1 - r;
    return k1 * (s * s * s) + k2 * (3 * r * s * s) + c1 * (3 * r * r * s) + c2 * (r * r * r);
}

} // namespace lumbrix
