#pragma once

#include "scene/model/bone.h"

namespace lumbrix {

class ParticleSystem;

struct Particle {
    Vector3 pos, speed;
    /// Where gravity pulls, and what deceleration works against.
    Vector3 down, dir;
    Vector3 origin;
    /// Of a particle that does not face the viewer, relative to `pos` and for a size of 1.
    std::array<Vector3, 4> corners;
    float size = 0;
    /// In seconds.
    float life = 0, maxLife = 1;
    int tile = 0;
    Vector4 color;
};

/// The values of an emitter's tracks at the moment of a birth.
struct Emission {
    float halfWidth = 0, halfLength = 0;
    float speed = 0, variation = 0;
    float verticalSpread = 0, horizontalSpread = 0;
};

/// Decides where a particle is born and how it sets off.
class ParticleEmitter {
public:
    virtual ~ParticleEmitter() = default;
    virtual Particle newParticle(const ParticleSystem& sys, const Bone& parent,
                                 const Emission& emission) const = 0;
};

class PlaneParticleEmitter : public ParticleEmitter {
public:
    Particle newParticle(const ParticleSystem& sys, const Bone& parent,
                         const Emission& emission) const override;
};

class SphereParticleEmitter : public ParticleEmitter {
public:
    Particle newParticle(const ParticleSystem& sys, const Bone& parent,
                         const Emission& emission) const override;
};

} // namespace lumbrix
