/*
 * Draws off screen through a frame-buffer object and through a PBuffer, then reads the result back
 * both as pixels and as a bound texture. A target is first sized by Init and made current by
 * BeginRender; when it goes out of scope, the tests look at the window again to see that nothing
 * was disturbed. Refused sizes and the fallback without rectangle textures are covered as well.
 */
#include "scene/RenderTexture.h"
#include "scene/texture.h"
#include "support/gl_fixture.h"
#include "support/log_capture.h"

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

/// The parameter chooses the frame-buffer object or the PBuffer.
class OffScreen : public GlTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(, OffScreen, testing::Bool(),
                         [](const auto& info) { return info.param ? "Framebuffer" : "PBuffer"; });

TEST_P(OffScreen, DrawsTheWindowsTexturesWithDepthAndLeavesTheWindowAlone)
{
    const TextureRef texture("", Quadrants(30, 20));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    videoSettings.render = false;
    {
        RenderTexture target;
        ASSERT_TRUE(target.Init(30, 20, GetParam()));
        ASSERT_TRUE(target.BeginRender());
        glViewport(0, 0, target.width, target.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        texture.bind();
        DrawSquare();
        glDisable(GL_TEXTURE_2D);
        // This square comes later and without a texture, so the picture survives only if the
        // target has a working depth buffer.
        glTranslatef(0, 0, 0.5f);
        DrawSquare();
        EXPECT_THAT(ReadPixels(30, 20), LooksLike(Quadrants(30, 20)));

        Image bound(30, 20);
        target.BindTexture();
        // GL returns texture rows from the bottom up, hence the flip before comparing.
        glGetTexImage(target.textureTarget, 0, GL_RGBA, GL_UNSIGNED_BYTE, bound.pixels.data());
        target.ReleaseTexture();
        EXPECT_THAT(Flipped(bound), LooksLike(Quadrants(30, 20)));
    }
    EXPECT_THAT(ReadPixels(8, 8), LooksLike(Image(8, 8, White)));
    EXPECT_EQ(CountGlObjects(), 1);
    EXPECT_FALSE(videoSettings.render);
}

TEST_P(OffScreen, TakesTheViewportsSizeForZero)
{
    glViewport(0, 0, 33, 17);
    RenderTexture target;
    // One zero is enough to discard both numbers: the 500 is ignored too, and 33 x 17 comes from
    // the viewport.
    ASSERT_TRUE(target.Init(500, 0, GetParam()));
    EXPECT_EQ(std::pair(target.width, target.height), std::pair(33, 17));
}

TEST_P(OffScreen, RefusesASizeBeyondTheGl)
{
    const LogCapture log;
    RenderTexture target;
    EXPECT_FALSE(target.Init(1 << 20, 16, GetParam()));
    EXPECT_FALSE(target.BeginRender());
    EXPECT_THAT(log.text, HasSubstr(GetParam() ? "OGL Error: INCOMPLETE_ATTACHMENT"
                                               : "Could not create the PixelBuffer."));
    EXPECT_EQ(CountGlObjects(), 0);
}

using RenderTextureTest = GlTest;

TEST_F(RenderTextureTest, IsASquareWithoutRectangleTextures)
{
    videoSettings.supportRectangle = false;
    RenderTexture target;
    ASSERT_TRUE(target.Init(640, 480, true));
    EXPECT_EQ(target.textureTarget, GLenum{GL_TEXTURE_2D});
    // The 640 x 480 asked for plays no part here: with a limit of 8192, both sides become 2048.
    EXPECT_EQ(target.width, GlInteger(GL_MAX_TEXTURE_SIZE) / 4);
    EXPECT_EQ(target.height, target.width);
}

} // namespace
} // namespace lumbrix::test
