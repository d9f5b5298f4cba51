/*
 * Builds translation, scale and rotation matrices for column vectors, and multiplies and
 * transposes them. Rotations given as angles go through `fromQuaternion`, so its sign convention
 * decides theirs too.
 */
#include "data/matrix.h"

#include <utility>

namespace lumbrix {

Matrix Matrix::newTranslation(Vector3 v)
{
    return {{{1, 0, 0, v.x}, {0, 1, 0, v.y}, {0, 0, 1, v.z}, {0, 0, 0, 1}}};
}

Matrix Matrix::newScale(Vector3 v)
{
    return {{{v.x, 0, 0, 0}, {0, v.y, 0, 0}, {0, 0, v.z, 0}, {0, 0, 0, 1}}};
}

Matrix Matrix::newRotation(Vector3 degrees)
{
    // `fromQuaternion` turns by the conjugate, so handing it a conjugate gives the usual rotation:
    // 90 degrees about z takes (1, 0, 0) to (0, 1, 0).
    const auto about = [](Vector3 axis, float angle) {
        const float half = ToRadians(angle) / 2;
        const Vector3 conjugate = axis * -std::sin(half);
        return fromQuaternion({conjugate.x, conjugate.y, conjugate.z, std::cos(half)});
    };
    // The rightmost factor acts first on a column: a point turns about z, then y, then x.
    return about({1, 0, 0}, degrees.x) * about({0, 1, 0}, degrees.y) * about({0, 0, 1}, degrees.z);
}

Matrix Matrix::fromQuaternion(Quaternion q)
{
    const auto [x, y, z, w] = q;
    // A pure rotation only for a quaternion of length 1; nothing is normalised here.
    return {{
        {1 - 2 * y * y - 2 * z * z, 2 * x * y + 2 * w * z, 2 * x * z - 2 * w * y, 0},
        {2 * x * y - 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z + 2 * w * x, 0},
        {2 * x * z + 2 * w * y, 2 * y * z - 2 * w * x, 1 - 2 * x * x - 2 * y * y, 0},
        {0, 0, 0, 1},
    }};
}

Matrix Matrix::multiply(const Matrix& a, const Matrix& b)
{
    Matrix product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            product.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] +
                              a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
        }
    }
    return product;
}

void Matrix::transpose()
{
    // Visits only the pairs below the diagonal, since a full pass would swap each pair back.
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < r; ++c)
            std::swap(m[r][c], m[c][r]);
    }
}

} // namespace lumbrix
