/*
 * Supplies float vectors of two, three and four components with by-value arithmetic, and the
 * products and conversions built on them. Components default to zero, so `{}` is the origin, and
 * the types stay aggregates that can be brace-initialised or taken apart by structured bindings.
 * The compound assignments of `Vector3` go through its binary operators, so each formula stands in
 * one place.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace lumbrix {

inline constexpr float Pi = std::numbers::pi_v<float>;

constexpr float ToRadians(float degrees)
{
    // The bracketed factor is a constant, which leaves one multiplication: 90 degrees give about
    // 1.5708.
    return degrees * (Pi / 180);
}

constexpr float ToDegrees(float radians)
{
    return radians * (180 / Pi);
}

struct Vector2 {
    float x = 0, y = 0;

    // Compares exactly, with no tolerance: 0 equals -0, and a vector that holds a NaN differs even
    // from itself.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    // A divisor of 0 yields infinities or NaNs, not an error, so callers rule it out beforehand.
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }

    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(lengthSquared()); }

    /// Scales to length 1; a zero vector stays zero.
    void normalize()
    {
        // {3, 0, 4} has the square 25 and becomes {0.6, 0, 0.8}. A NaN fails the test too and
        // leaves the vector as it was.
        if (const float squared = lengthSquared(); squared > 0)
            *this *= 1 / std::sqrt(squared);
    }

    /// The three components in a row, as GL takes them.
    const float* data() const { return &x; }
};

/// A colour (red, green, blue, alpha) or a homogeneous position.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator*(Vector4 v, float s)
    {
        return {v.x * s, v.y * s, v.z * s, v.w * s};
    }

    // Drops w without dividing by it.
    constexpr Vector3 xyz() const { return {x, y, z}; }
    const float* data() const { return &x; }
};

constexpr Vector4 WithW(Vector3 v, float w)
{
    return {v.x, v.y, v.z, w};
}

inline Vector3 Normalized(Vector3 v)
{
    v.normalize();
    return v;
}

constexpr float Dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector3 Cross(Vector3 a, Vector3 b)
{
    // The order of the factors sets the sign: {1, 0, 0} and {0, 1, 0} give {0, 0, 1}, and swapped
    // they give {0, 0, -1}.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Component by component.
constexpr Vector3 Scaled(Vector3 v, Vector3 factors)
{
    return {v.x * factors.x, v.y * factors.y, v.z * factors.z};
}

inline bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace lumbrix
