/*
 * Checks vector, quaternion and matrix arithmetic on values that can be worked out by hand,
 * including the conversion between the file's axes and the program's.
 */
#include "data/axes.h"
#include "data/matrix.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

Quaternion Turn(Vector3 axis, float degrees)
{
    // A quaternion holds half the angle, so 90 degrees uses the sine and cosine of 45.
    const Vector3 v = Normalized(axis) * std::sin(ToRadians(degrees) / 2);
    return {v.x, v.y, v.z, std::cos(ToRadians(degrees) / 2)};
}

TEST(Math, NormalisingKeepsAZeroVector)
{
    EXPECT_THAT(Normalized({3, 0, 4}), IsNear({0.6f, 0, 0.8f}));
    EXPECT_EQ(Normalized({}), Vector3());
}

TEST(Math, PackedComponentsWrapAroundZero)
{
    // Zero lies at both ends of the 16-bit range: 32767 and -32768 give 0, 0 gives -1 and -1 gives
    // 1.
    EXPECT_EQ(UnpackQuaternion({32767, -32768, 0, -1}), (Quaternion{0, 0, -1, 1}));
}

TEST(Math, SlerpKeepsTheLongArc)
{
    const Vector3 axis{0, 0, 1};
    EXPECT_THAT(Slerp({}, Turn(axis, 90), 0.25f), IsNear(Turn(axis, 22.5f)));
    // The way by -60 degrees would be shorter and end at -30; the long way ends at 150.
    EXPECT_THAT(Slerp({}, Turn(axis, 300), 0.5f), IsNear(Turn(axis, 150)));
    EXPECT_THAT(Slerp({}, Quaternion() * -1, 0.5f), IsNear(Quaternion{0, 0, 0, 0}));
}

TEST(Math, TheRightFactorOfAProductActsFirst)
{
    Matrix matrix = Matrix::newTranslation({1, 2, 3}) * Matrix::newScale({2, 3, 4});
    EXPECT_EQ(matrix.transformPoint({1, 1, 1}), (Vector3{3, 5, 7}));
    // The matrix is both target and factor, so the product must not read elements already
    // overwritten: (3, 5, 7) becomes (2*3+1, 3*5+2, 4*7+3).
    matrix.multiplyAssign(matrix);
    EXPECT_EQ(matrix.transformPoint({1, 1, 1}), (Vector3{7, 17, 31}));
}

TEST(Math, AConvertedRotationTurnsConvertedPointsAsInTheFile)
{
    const Quaternion quarter = Turn({0, 0, 1}, 90);
    // Without converted axes the matrix turns the opposite way, to -y.
    EXPECT_THAT(Matrix::fromQuaternion(quarter).transformPoint({1, 0, 0}), IsNear({0, -1, 0}));
    EXPECT_THAT(Matrix::fromQuaternion(ConvertQuaternionAxes(quarter))
                    .transformPoint(ConvertPositionAxes({1, 0, 0})),
                IsNear(ConvertPositionAxes({0, 1, 0})));
}

TEST(Math, EveryBranchOfFromMatrixRecoversTheRotation)
{
    // The trace is 1 + 2 cos(angle), positive for 40 degrees and negative for 170; the last three
    // have their largest component in x, y and z in turn.
    for (const Quaternion q :
         {Turn({1, 2, 3}, 40), Turn({5, 1, 2}, 170), Turn({1, 5, 2}, 170), Turn({1, 2, 5}, 170)}) {
        Matrix matrix = Matrix::fromQuaternion(q);
        // fromMatrix expects the opposite direction of turning from fromQuaternion, so the matrix
        // is transposed between them.
        matrix.transpose();
        EXPECT_THAT(Quaternion::fromMatrix(matrix), IsNear(q));
    }
}

} // namespace
} // namespace lumbrix::test
