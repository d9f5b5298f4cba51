#include "export/rotations.h"

namespace lumbrix {

Matrix QuaternionToMatrix(Quaternion q)
{
    Matrix matrix = Matrix::fromQuaternion(q);
    matrix.transpose();
    return matrix;
}

Vector3 MatrixToEuler(const Matrix& matrix)
{
    // At a right angle the terms for x and z are only rounding noise, also just short of 1.
    constexpr float RightAngleSine = 0.999999f;
    const auto& m = matrix.m;
    if (std::abs(m[0][2]) < RightAngleSine)
        return {std::atan2(-m[1][2], m[2][2]), std::asin(m[0][2]), std::atan2(-m[0][1], m[0][0])};

    const float sign = std::copysign(1.0f, m[0][2]);
    return {sign * std::atan2(m[1][0], m[1][1]), sign * Pi / 2, 0};
}

} // namespace lumbrix
