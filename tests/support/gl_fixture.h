#pragma once

#include "sample/gl_census.h"
#include "scene/gl.h"
#include "scene/video.h"
#include "support/pictures.h"

#include <functional>

namespace lumbrix::test {

/// While it lives, `videoSettings` is as at program start, with a current windowless context and
/// the state of `InitGL`; a test may switch its capabilities off. At its end the test fails if a GL
/// error is pending or a texture is still referenced. Declare it before whatever holds GL objects.
class TestGl {
public:
    /// The side of the context's own surface.
    static constexpr int Size = 64;

    TestGl();
    TestGl(const TestGl&) = delete;
    TestGl& operator=(const TestGl&) = delete;
    ~TestGl();
};

class GlTest : public testing::Test {
    TestGl gl;
};

/// What `draw` puts into an off-screen target that is cleared to transparent black and fills the
/// viewport. The matrices are left as they are: both are the identity at first.
Image Render(const std::function<void()>& draw, int width = TestGl::Size,
             int height = TestGl::Size);

/// Draws a square from -1 to 1 in x and y, with the texture coordinates (0, 0) at its top left.
void DrawSquare();

using sample::CountGlObjects;

} // namespace lumbrix::test
