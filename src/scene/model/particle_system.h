#pragma once

#include "scene/model/particle_emitter.h"

#include <memory>

namespace lumbrix {

/// The corners of one tile of a texture, in drawing order.
using TexCoordSet = std::array<Vector2, 4>;

/// One emitter of a model, with its living particles.
class ParticleSystem {
public:
    static constexpr std::size_t MaxParticles = 10000;

    ParticleSystem(const ModelParticleEmitterDef& def, const TrackSource& source);

    /// Sets the moment at which the tracks are read.
    void setup(int anim, std::uint32_t time);
    /// Lets `dt` seconds pass. `bone` is the posed `parent`.
    void update(float dt, const Bone& bone);
    /// Expects its texture to be bound and depth writes to be off.
    void draw() const;

    TexCoordSet initTile(int tile) const;

    EnumArray<ParticleParam, Animated<float>, ParticleParamCount> params;
    /// Emission pauses while this has keys and reads 0.
    Animated<std::uint16_t> enabled;
    /// At birth, at the fraction `mid` of a life, and at death.
    std::array<Vector4, 3> colors;
    std::array<float, 3> sizes{};
    float mid = 0.5f;
    float slowdown, rotation;
    Vector3 pos;
    /// The bone that it hangs on.
    int parent;
    /// Into the model's textures, -1 for none.
    int textureIndex;
    ParticleBlend blend;
    ParticleKind ParticleType;
    EmitterShape EmitterType;
    /// By how many corners the tiles are turned.
    int order;
    int rows, cols;
    std::int32_t flags;
    bool billboard;
    float tofs;

    int manim = 0;
    std::uint32_t mtime = 0;
    /// Particles that are due and not born yet.
    float rem = 0;
    /// Oldest first.
    std::vector<Particle> particles;

private:
    float param(ParticleParam which) const;
    void emit(float dt, const Bone& bone);
    void move(float dt);

    std::unique_ptr<ParticleEmitter> emitter;
};

} // namespace lumbrix
