/*
 * Gives a test its own GL world and turns what it draws into an `Image`. The fixture starts a
 * context from fresh settings and checks at its end that nothing has leaked or failed. `Render`
 * needs that context to be current; it draws into a target of its own and reads the pixels back
 * while the target is still bound.
 */
#include "support/gl_fixture.h"

#include "scene/RenderTexture.h"
#include "scene/texture.h"

#include <stdexcept>

namespace lumbrix::test {

TestGl::TestGl()
{
    videoSettings = {};
    if (!videoSettings.StartWindowless(Size, Size))
        throw std::runtime_error("There is no windowless OpenGL context.");
}

TestGl::~TestGl()
{
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}) << "A GL call of this test has failed.";
    EXPECT_EQ(texturemanager.size(), 0u) << "A texture is still referenced.";
    videoSettings = {};
}

Image Render(const std::function<void()>& draw, int width, int height)
{
    // The capabilities that a test has switched off are not meant for this target.
    const GlCapabilities capabilities = videoSettings;
    videoSettings.supportNPOT = videoSettings.supportRectangle = true;
    RenderTexture target;
    const bool made = target.Init(width, height, true) && target.BeginRender();
    // Restored before `draw` runs and before the throw, so both see the test's own choice. Only
    // the capabilities are assigned, not the other settings.
    static_cast<GlCapabilities&>(videoSettings) = capabilities;
    if (!made)
        throw std::runtime_error("There is no off-screen target.");

    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    return ReadPixels(width, height);
}

void DrawSquare()
{
    glBegin(GL_QUADS);
    for (const auto& [u, v] : {std::pair(0, 1), {1, 1}, {1, 0}, {0, 0}}) {
        glTexCoord2i(u, v);
        // Turns v upside down: (0, 1) lands at (-1, -1), the bottom left, and (0, 0) at (-1, 1),
        // the top left.
        glVertex2i(2 * u - 1, 1 - 2 * v);
    }
    glEnd();
}

} // namespace lumbrix::test
