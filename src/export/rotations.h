#pragma once

#include "data/matrix.h"

namespace lumbrix {

/// The usual rotation matrix of a unit quaternion; the transpose of `Matrix::fromQuaternion`.
Matrix QuaternionToMatrix(Quaternion q);

/// The angles in radians for which the matrix is Rx Ry Rz; z is 0 where y is a right angle.
Vector3 MatrixToEuler(const Matrix& matrix);

} // namespace lumbrix
