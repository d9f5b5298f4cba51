/*
 * Creates single particles for the two emitter shapes, a flat area and a sphere. A birth takes the
 * emitter's flags and position, the posed bone and the track values in `Emission`, and draws
 * random numbers for the rest. The result has its place, directions and launch speed; life, tile
 * and origin are left to `ParticleSystem`, which also applies `down` and `dir` on every later
 * step. The emitters keep no state of their own.
 */
#include "scene/model/particle_emitter.h"

#include "data/random.h"
#include "scene/model/particle_system.h"

namespace lumbrix {

namespace {

constexpr Vector3 Up{0, 1, 0}, Down{0, -1, 0};

// Emitters whose flags have exactly one of these values place their particles in their own way.
constexpr std::int32_t HaloFlags = 0x411;
constexpr std::int32_t DriftFlags = 0x19, RestFlags = 0x11;
constexpr std::int32_t RingFlags = 0x39;

/// The particles of a sphere set off along the bone, not outwards.
constexpr std::int32_t AlongBone = 0x100;

float RandomAround(float reach)
{
    return RandomFloat(-reach, reach);
}

/// A random turn within the two spreads, scaled by the emission area.
Matrix CalcSpreadMatrix(float spread1, float spread2, float w, float l)
{
    // The spreads are whole widths: a spread of 1 turns by -0.5 to 0.5 radians.
    const float a0 = RandomAround(spread1) / 2, a1 = RandomAround(spread2) / 2;
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    const Matrix aboutX{{{1, 0, 0, 0}, {0, c0, -s0, 0}, {0, s0, c0, 0}, {0, 0, 0, 1}}};
    const Matrix aboutZ{{{c1, -s1, 0, 0}, {s1, c1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // Without a turn about X the size is `l`, at a quarter turn it is `w`, and in between it mixes
    // both. For 1 and 1 it runs from 1 to about 1.41.
    const float size = std::abs(c0) * l + std::abs(s0) * w;
    return aboutX * aboutZ * Matrix::newScale({size, size, size});
}

// A speed of 4 with a variation of 0.25 gives 3 to 5. Only the direction's heading counts, not its
// length.
Vector3 LaunchSpeed(Vector3 direction, const Emission& emission)
{
    return Normalized(direction) * emission.speed * (1 + RandomAround(emission.variation));
}

// The half length serves both X and Y, the half width Z.
Vector3 RandomInBox(const Emission& emission)
{
    return {RandomAround(emission.halfLength), RandomAround(emission.halfLength),
            RandomAround(emission.halfWidth)};
}

} // namespace

Particle PlaneParticleEmitter::newParticle(const ParticleSystem& sys, const Bone& parent,
                                           const Emission& emission) const
{
    const Matrix turn =
        parent.mrot * CalcSpreadMatrix(emission.verticalSpread, emission.verticalSpread, 1, 1);

    Particle particle;
    if (sys.flags == HaloFlags) {
        constexpr float Radius = 0.125f, Lift = 0.15f;
        const float angle = RandomFloat(0, 2 * Pi);
        particle.pos = {Radius * std::cos(angle), sys.pos.y + Lift,
                        sys.pos.z + Radius * std::sin(angle)};
        particle.dir = Up;
        // The variation is the upper limit here and not a deviation: at 0 the particle starts at
        // rest.
        particle.speed = Up * emission.speed * RandomFloat(0, emission.variation);
    } else if ((sys.flags == DriftFlags || sys.flags == RestFlags) && parent.parent < 1) {
        particle.pos.x = Dot(parent.pivot, sys.pos + RandomInBox(emission));
        // No speed is set, so the particle starts at rest and `dir` matters only for the
        // deceleration.
        particle.dir = Normalized(turn.transformPoint(Up));
    } else if (sys.flags == DriftFlags) {
        // Reached when the bone's parent has index 1 or higher. `RestFlags` on such a bone takes
        // the general placement below.
        particle.pos = parent.mat.transformPoint(sys.pos + RandomInBox(emission));
        // Normalising leaves only the sign of the matrix entry, so the particle drifts along X one
        // way or the other.
        particle.speed = Normalized({parent.mat.m[1][1], 0, 0}) * emission.speed *
                         RandomFloat(0, 2 * emission.variation);
    } else {
        const Vector3 offset{RandomAround(emission.halfLength), 0,
                             RandomAround(emission.halfWidth)};
        particle.pos = parent.mat.transformPoint(sys.pos + offset);
        // The direction is the bone's own; the random spread in `turn` does not bend it and only
        // tilts the corners below.
        particle.dir = parent.mrot.transformPoint(Up);
        particle.down = Down;
        particle.speed = LaunchSpeed(particle.dir, emission);
    }

    // A square with sides of 2 in the XZ plane, its corners in order around the edge. Particles
    // that face the viewer do not need it.
    if (!sys.billboard) {
        particle.corners = {turn.transformPoint({-1, 0, 1}), turn.transformPoint({1, 0, 1}),
                            turn.transformPoint({1, 0, -1}), turn.transformPoint({-1, 0, -1})};
    }
    return particle;
}

Particle SphereParticleEmitter::newParticle(const ParticleSystem& sys, const Bone& parent,
                                            const Emission& emission) const
{
    const float radius = RandomFloat(0, 1);
    // A vertical spread of 0 stands for the full circle.
    const float angle = RandomAround(emission.verticalSpread == 0 ? Pi : emission.verticalSpread);
    // The spreads are doubled because `CalcSpreadMatrix` halves them: 0.5 goes in as 1 and gives
    // turns of -0.5 to 0.5.
    const Matrix turn =
        parent.mrot * CalcSpreadMatrix(2 * emission.verticalSpread, 2 * emission.horizontalSpread,
                                       emission.halfWidth, emission.halfLength);

    // A particle born on the centre has no outward direction, and so no speed.
    Particle particle{.down = Down};
    // Particles start on the edge of an ellipse and fly outwards from its centre. A half width of
    // 2 puts the edge at 3.2 along X.
    if (sys.flags == RingFlags || sys.flags == (RingFlags | AlongBone)) {
        constexpr float RingScale = 1.6f;
        const Vector3 offset{emission.halfWidth * RingScale * std::cos(angle), 0,
                             emission.halfLength * RingScale * std::sin(angle)};
        particle.pos = parent.mat.transformPoint(sys.pos + offset);
        particle.dir = Normalized(parent.mrot.transformPoint(Normalized(offset)));
        particle.speed = LaunchSpeed(particle.dir, emission);
    } else {
        const Vector3 turned = turn.transformPoint(Up) * radius;
        // Y and Z change places, so an unturned particle lies along Z from the centre.
        const Vector3 offset{turned.x, turned.z, turned.y};
        const Vector3 boneUp = parent.mrot.transformPoint(Up);
        const Vector3 heading = sys.flags & AlongBone ? boneUp : offset;
        // The bone's matrix moves only the centre, as `turn` already contains the bone's rotation.
        particle.pos = parent.mat.transformPoint(sys.pos) + offset;
        // `dir` falls back to the bone's up so that deceleration still has a direction, while the
        // speed below keeps the zero heading.
        particle.dir = Normalized(heading == Vector3() ? boneUp : heading);
        particle.speed = LaunchSpeed(heading, emission);
    }
    return particle;
}

} // namespace lumbrix
