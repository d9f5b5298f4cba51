/*
 * Draws a floor grid and light markers in immediate mode, untextured and unlit. Scope objects save
 * the attributes and the matrix first and restore them on return, so neither function needs
 * clean-up calls of its own.
 */
#include "scene/guides.h"

#include "scene/gl.h"

#include <memory>

namespace lumbrix {
namespace {

/// What drawing in plain colours changes; the material follows the colour.
constexpr GLbitfield FlatState = GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT;

} // namespace

void RenderGrid()
{
    constexpr int Reach = 20;
    constexpr float DarkSquare = 0.2f;

    const PushedAttributes state(FlatState);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glBegin(GL_QUADS);
    // Reach itself is included and each square extends one unit further, so the 41 by 41 squares
    // cover -20 to 21 on both axes.
    for (int z = -Reach; z <= Reach; ++z) {
        for (int x = -Reach; x <= Reach; ++x) {
            // The remainder of a negative odd sum is -1, so the test is against 0, which holds for
            // both signs.
            const float level = (x + z) % 2 == 0 ? 1 : DarkSquare;
            glColor3f(level, level, level);
            glVertex3i(x, 0, z);
            glVertex3i(x, 0, z + 1);
            glVertex3i(x + 1, 0, z + 1);
            glVertex3i(x + 1, 0, z);
        }
    }
    glEnd();
}

void RenderLight(const LightDetails& light)
{
    constexpr float Radius = 0.15f;
    constexpr int Segments = 8;
    constexpr float Alpha = 0.5f;

    const std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> ball(gluNewQuadric(),
                                                                  gluDeleteQuadric);
    const PushedAttributes state(FlatState);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor4fv(WithW(light.diffuse.xyz(), Alpha).data());
    const PushedMatrix matrix;
    glTranslatef(light.pos.x, light.pos.y, light.pos.z);
    gluSphere(ball.get(), Radius, Segments, Segments);
    if (light.type == LightKind::Directional) {
        glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        // The matrix is already moved to the light, so target acts as an offset: a light at (0,
        // 0.2, 1) with target (0, -1, 0) gets a line ending at (0, -0.8, 1).
        glVertex3fv(light.target.data());
        glEnd();
    }
}

} // namespace lumbrix
