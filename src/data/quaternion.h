#pragma once

#include <cstdint>

namespace lumbrix {

struct Matrix;

/// A rotation; by default none.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    /// Reads the matrix in the usual column-vector form, so it undoes `Matrix::fromQuaternion`
    /// only up to conjugation.
    static Quaternion fromMatrix(const Matrix& matrix);

    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
    friend constexpr Quaternion operator+(Quaternion a, Quaternion b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Quaternion operator*(Quaternion q, float s)
    {
        return {q.x * s, q.y * s, q.z * s, q.w * s};
    }

    /// Scales to length 1; a zero quaternion stays zero.
    void normalize();
};

/// A rotation key as model files store it.
struct PackedQuaternion {
    std::int16_t x, y, z, w;
};

constexpr float Dot(Quaternion a, Quaternion b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

constexpr Quaternion UnpackQuaternion(PackedQuaternion packed)
{
    const auto unpack = [](int v) {
        return static_cast<float>(v < 0 ? v + 32768 : v - 32767) / 32767;
    };
    return {unpack(packed.x), unpack(packed.y), unpack(packed.z), unpack(packed.w)};
}

/// Takes the signs as they are: quaternions of opposite sign go the long way round.
Quaternion Slerp(Quaternion from, Quaternion to, float t);

} // namespace lumbrix
