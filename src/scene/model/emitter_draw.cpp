/*
 * Draws particles as separate quads and a ribbon as one quad strip, in immediate mode and in the
 * space of the current model-view matrix. Particles leave their blending and the last particle's
 * colour set. A ribbon adds to what is behind it, restores the attributes it pushed and leaves the
 * colour white.
 */
#include "platform/log.h"
#include "scene/model/gl_matrix.h"
#include "scene/model/particle_system.h"
#include "scene/model/ribbon_emitter.h"

namespace lumbrix {

namespace {

using Corners = std::array<Vector3, 4>;

// Opaque and AlphaTest write the source as it is, the other known modes add it to the background.
// An unknown value leaves the blend state as the previous draw had it.
void SetBlending(ParticleBlend blend)
{
    if (blend > ParticleBlend::AdditiveAlpha) {
        Log("blend unknown: {}", static_cast<int>(blend));
        return;
    }
    const bool blended = blend != ParticleBlend::Opaque && blend != ParticleBlend::AlphaTest;
    SetEnabled(GL_BLEND, blended);
    SetEnabled(GL_ALPHA_TEST, blend == ParticleBlend::AlphaTest);
    if (blended)
        glBlendFunc(blend == ParticleBlend::Additive ? GL_SRC_COLOR : GL_SRC_ALPHA, GL_ONE);
}

/// The corners of a square that faces the viewer.
Corners FacingViewer()
{
    // The first two rows of the view are the viewer's right and up in model space. The corners run
    // around the square, as GL_QUADS needs.
    const Matrix view = CurrentModelView();
    const Vector3 right{view.m[0][0], view.m[0][1], view.m[0][2]};
    const Vector3 up{view.m[1][0], view.m[1][1], view.m[1][2]};
    return {-right - up, right - up, right + up, up - right};
}

Corners QuadOf(const Particle& particle, Corners corners)
{
    for (Vector3& corner : corners)
        corner = particle.pos + corner * particle.size;
    return corners;
}

Corners StreakOf(const Particle& particle)
{
    const Vector3 left{-particle.size, particle.size, 0}, right{particle.size, particle.size, 0};
    return {particle.pos + left, particle.pos + right, particle.origin + right,
            particle.origin + left};
}

void Vertex(Vector2 texCoord, Vector3 position)
{
    glTexCoord2f(texCoord.x, texCoord.y);
    glVertex3fv(position.data());
}

} // namespace

void ParticleSystem::draw() const
{
    SetBlending(blend);
    if (ParticleType > ParticleKind::TurnedQuad)
        return;

    // Read ahead of `glBegin`, since `glGetFloatv` is an error between it and `glEnd`.
    const Corners facing = FacingViewer();
    glBegin(GL_QUADS);
    for (const Particle& particle : particles) {
        const TexCoordSet tile = initTile(particle.tile);
        const Corners corners = ParticleType == ParticleKind::Streak
                                    ? StreakOf(particle)
                                    : QuadOf(particle, billboard ? facing : particle.corners);
        glColor4fv(particle.color.data());
        for (std::size_t k = 0; k < corners.size(); ++k)
            Vertex(tile[k], corners[k]);
    }
    glEnd();
}

void RibbonEmitter::draw() const
{
    // What is drawn after a ribbon needs lighting and depth writes as they were before it.
    const PushedAttributes state(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    for (const GLenum capability : {GL_LIGHTING, GL_ALPHA_TEST, GL_CULL_FACE})
        glDisable(capability);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4fv(currentColor.data());

    const auto edge = [this](float u, Vector3 middle, Vector3 up) {
        Vertex({u, 0}, middle + up * currentAbove);
        Vertex({u, 1}, middle - up * currentBelow);
    };
    glBegin(GL_QUAD_STRIP);
    float covered = 0;
    for (const RibbonSegment& segment : segments) {
        // With `length` 10 and segments of 4, 3 and 3, the edges get u 0, 0.4 and 0.7; the closing
        // edge gets 1.
        edge(length > 0 ? covered / length : 0, segment.pos, segment.up);
        covered += segment.len;
    }
    // A single edge spans no quad, so a lone segment shows nothing. With `len` 1 and `closedLen`
    // 4, the closing edge lies a quarter of the way along `back`.
    if (segments.size() > 1) {
        const RibbonSegment& last = segments.back();
        const float reach = last.closedLen > 0 ? last.len / last.closedLen : 0;
        edge(1, last.pos + last.back * reach, last.up);
    }
    glEnd();
    // The pushed groups do not cover the current colour, so it is reset by hand.
    glColor4f(1, 1, 1, 1);
}

} // namespace lumbrix
