#pragma once

#include "data/quaternion.h"
#include "data/vector.h"

namespace lumbrix {

/// A 4 x 4 matrix, stored row by row; by default the identity. Points are columns multiplied from
/// the right, so a translation stands in the fourth column. GL expects the transpose.
struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix newTranslation(Vector3 v);
    static Matrix newScale(Vector3 v);

    /// What three GL rotations about x, then y, then z give.
    static Matrix newRotation(Vector3 degrees);

    /// The transpose of the usual rotation matrix: it turns points by the conjugate of `q`, which
    /// is what the game's rotations expect once their axes are converted.
    static Matrix fromQuaternion(Quaternion q);

    static Matrix multiply(const Matrix& a, const Matrix& b);

    void assign(const Matrix& other) { *this = other; }
    void translation(Vector3 v) { assign(newTranslation(v)); }
    void scale(Vector3 v) { assign(newScale(v)); }
    void multiplyAssign(const Matrix& other) { assign(multiply(*this, other)); }
    void transpose();

    Vector3 transformPoint(Vector3 v) const
    {
        return transformDirection(v) + Vector3{m[0][3], m[1][3], m[2][3]};
    }

    /// Without the translation.
    Vector3 transformDirection(Vector3 v) const
    {
        const auto row = [&](int r) { return m[r][0] * v.x + m[r][1] * v.y + m[r][2] * v.z; };
        return {row(0), row(1), row(2)};
    }

    const float* data() const { return &m[0][0]; }

    friend bool operator==(const Matrix&, const Matrix&) = default;
    friend Matrix operator*(const Matrix& a, const Matrix& b) { return multiply(a, b); }
};

} // namespace lumbrix
