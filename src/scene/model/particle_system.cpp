/*
 * Runs the particles of one emitter from birth to death. The constructor binds the tracks and
 * reads the colour and size ramps; after that, `setup` chooses the animation and time, and
 * `update` reads the tracks at that moment, so `setup` has to come first. An update adds the
 * births that are due, then moves and ages all particles and removes those whose life is over.
 * Fractions of a birth are carried over in `rem`, which keeps the rate steady at any frame length.
 */
#include "scene/model/particle_system.h"

#include "data/axes.h"
#include "data/random.h"
#include "data/settings.h"
#include "platform/log.h"

namespace lumbrix {

namespace {

using Def = ModelParticleEmitterDef;

/// In the order of `ParticleParam`.
constexpr std::array<AnimationBlock Def::*, ParticleParamCount> ParamBlocks{
    &Def::speed,      &Def::speedVariation, &Def::verticalSpread, &Def::horizontalSpread,
    &Def::gravity,    &Def::lifespan,       &Def::rate,           &Def::areaWidth,
    &Def::areaLength, &Def::deceleration,
};

/// Zero for a value beyond the end of the file.
template <class T>
T RampValue(const ByteReader& file, const ParticleRampDef& ramp, std::size_t key)
{
    const std::size_t offset = ramp.ofsKeys + key * sizeof(T);
    return file.holds<T>(offset, 1) ? file.at<T>(offset) : T{};
}

// With `mid` at 0.5, an age of 0.25 lies halfway between the first two keys and 0.75 halfway
// between the last two. `mid` must lie strictly between 0 and 1, as both halves are divided by
// their length.
template <class T>
T RampAt(const std::array<T, 3>& keys, float mid, float age)
{
    return age <= mid ? InterpolateLinear(keys[0], keys[1], age / mid)
                      : InterpolateLinear(keys[1], keys[2], (age - mid) / (1 - mid));
}

// An unknown shape gives null, and `update` then skips the births.
std::unique_ptr<ParticleEmitter> MakeEmitter(EmitterShape shape)
{
    if (shape == EmitterShape::Plane)
        return std::make_unique<PlaneParticleEmitter>();
    if (shape == EmitterShape::Sphere)
        return std::make_unique<SphereParticleEmitter>();
    Log("[Error] Unknown Emitter: {}\n", static_cast<int>(shape));
    return nullptr;
}

} // namespace

// `order` reads `ParticleType`, which works because that member is declared before it. Rows and
// columns are at least 1, since `initTile` divides by them.
ParticleSystem::ParticleSystem(const ModelParticleEmitterDef& def, const TrackSource& source)
    : slowdown(def.slowdown), rotation(def.rotation), pos(ConvertPositionAxes(def.pos)),
      parent(def.bone), textureIndex(def.texture), blend(def.blend), ParticleType(def.ParticleType),
      EmitterType(def.EmitterType), order(ParticleType == ParticleKind::Quad ? 0 : -1),
      rows(std::max<int>(def.rows, 1)), cols(std::max<int>(def.cols, 1)), flags(def.flags),
      billboard(!(def.flags & Def::NoBillboard)), tofs(RandomFloat(0, 1)),
      emitter(MakeEmitter(def.EmitterType))
{
    for (std::size_t i = 0; i < params.size(); ++i)
        params[i].init(def.*ParamBlocks[i], source);
    enabled.init(def.enabled, source);

    const ByteReader file(source.model);
    for (std::size_t key = 0; key < colors.size(); ++key) {
        colors[key] = WithW(RampValue<Vector3>(file, def.colors, key) / 255,
                            UnpackFraction(RampValue<std::int16_t>(file, def.opacity, key)));
        // Only the first component of a size key is used.
        sizes[key] = RampValue<Vector2>(file, def.sizes, key).x * def.scales[key];
    }
}

void ParticleSystem::setup(int anim, std::uint32_t time)
{
    manim = anim;
    mtime = time;
}

void ParticleSystem::update(float dt, const Bone& bone)
{
    if (emitter)
        emit(dt, bone);
    // Moving comes after the births because it also sets size and colour: a newborn would
    // otherwise keep its size of 0 until the next update.
    move(dt);
}

// Tiles are numbered row by row. With 4 columns and 2 rows, tile 5 is column 1 of row 1 and spans
// 0.25 to 0.5 across and 0.5 to 1 down.
TexCoordSet ParticleSystem::initTile(int tile) const
{
    const auto edge = [](int line, int lines) { return static_cast<float>(line) / lines; };
    const int column = tile % cols, row = tile / cols;
    const float left = edge(column, cols), right = edge(column + 1, cols);
    const float top = edge(row, rows), bottom = edge(row + 1, rows);

    TexCoordSet corners{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    // An order of 0 changes nothing; -1 moves the last corner, bottom left, to the front. Positive
    // values would point beyond the end.
    std::rotate(corners.begin(), corners.end() + order, corners.end());
    return corners;
}

float ParticleSystem::param(ParticleParam which) const
{
    // `zeroParticle` makes these tracks read animation 0. The `enabled` track is read directly and
    // keeps to `manim`.
    return params[which].valueAt(zeroParticle ? 0 : manim, mtime);
}

void ParticleSystem::emit(float dt, const Bone& bone)
{
    const float lifespan = param(ParticleParam::Lifespan);
    // A rate of 10 and a lifespan of 2 give 0.5 births per step of 0.1 seconds, so one particle
    // every second step.
    const float due = rem + (lifespan != 0 ? param(ParticleParam::Rate) * dt / lifespan : 0);
    // Such a value could not be cast to a count, and a NaN kept in `rem` would stop the emitter
    // for good.
    if (!std::isfinite(due) || due < 0) {
        rem = 0;
        return;
    }

    // Births never exceed the room, so the list stays within `MaxParticles` and this subtraction
    // does not wrap.
    const auto room = static_cast<float>(MaxParticles - particles.size());
    const int births = static_cast<int>(std::min(due, room));
    rem = due - static_cast<float>(births);
    // The births have already been taken out of `rem`, so a pause drops them and does not save
    // them up for a burst.
    if (births == 0 || (enabled.hasKeys(manim) && enabled.valueAt(manim, mtime) == 0))
        return;

    const Emission emission{
        .halfWidth = param(ParticleParam::AreaWidth) / 2,
        .halfLength = param(ParticleParam::AreaLength) / 2,
        .speed = param(ParticleParam::Speed),
        .variation = param(ParticleParam::SpeedVariation),
        .verticalSpread = param(ParticleParam::VerticalSpread),
        .horizontalSpread = param(ParticleParam::HorizontalSpread),
    };
    const int tileCount = rows * cols;
    for (int i = 0; i < births; ++i) {
        Particle& particle = particles.emplace_back(emitter->newParticle(*this, bone, emission));
        // Births carried over in `rem` can still happen at a lifespan of 0, and `move` divides by
        // `maxLife`.
        particle.maxLife = lifespan != 0 ? lifespan : 1;
        particle.origin = particle.pos;
        particle.tile = std::min(static_cast<int>(RandomFloat(0, static_cast<float>(tileCount))),
                                 tileCount - 1);
    }
}

void ParticleSystem::move(float dt)
{
    const float gravity = param(ParticleParam::Gravity);
    const float deceleration = param(ParticleParam::Deceleration);
    for (Particle& particle : particles) {
        particle.speed += (particle.down * gravity - particle.dir * deceleration) * dt;
        // The fade shortens the step and leaves the stored speed alone. A slowdown of 2 at 0.5
        // seconds of life gives about 0.37.
        const float fade = slowdown > 0 ? std::exp(-slowdown * particle.life) : 1;
        particle.pos += particle.speed * fade * dt;
        particle.life += dt;

        // The age can pass 1 on a particle's last step, but that particle is removed below.
        const float age = particle.life / particle.maxLife;
        particle.size = RampAt(sizes, mid, age);
        particle.color = RampAt(colors, mid, age);
    }
    std::erase_if(particles, [](const Particle& each) { return each.life >= each.maxLife; });
}

} // namespace lumbrix
