/*
 * Runs particle systems and ribbons, first as bare data and then drawn by a model. `Emitter`
 * builds a model with one system, and `update` moves it on by some seconds with a bone the test
 * can pose, so that births, motion and death can be checked against numbers. The ribbon test feeds
 * bone positions and reads the segment lengths. The `EmitterDraw` tests load a whole model,
 * advance it in milliseconds and look at the pixels and the GL state left behind.
 */
#include "data/settings.h"
#include "model_fixture.h"
#include "platform/scope_exit.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::ElementsAre;
using testing::HasSubstr;

/// One particle system on a bone that the test poses.
struct Emitter {
    explicit Emitter(const M2Particles& description)
        : built({.sequences = {{}, {}}, .particles = {description}})
    {
    }

    /// Returns how many particles there are afterwards.
    std::size_t update(float seconds)
    {
        system.update(seconds, bone);
        return system.particles.size();
    }

    // The order of these members matters, as each of the first three is initialised from the one
    // above it. `system` refers into `model`, so it is valid only as long as this object.
    BuiltModel built;
    ModelData model = built.read();
    ParticleSystem& system = model.particleSystems.at(0);
    Bone bone;
};

TEST(Particles, FractionsCarryOverAndTheCapHoldsBack)
{
    Emitter steady({.rate = 30});
    // 30 * 0.05 = 1.5 gives one particle and leaves 0.5; the next 1.5 makes that 2, for three in
    // all.
    EXPECT_EQ(steady.update(0.05f), 1);
    EXPECT_EQ(steady.update(0.05f), 3);

    Emitter flood({.lifespan = 2, .rate = 40021});
    EXPECT_EQ(flood.update(0.5f), ParticleSystem::MaxParticles);
    // The rate is spread over the lifespan: 40021 * 0.5 / 2 = 10005.25 are due, and the 5.25
    // beyond the cap wait in `rem`.
    EXPECT_EQ(flood.system.rem, 5.25f);
}

TEST(Particles, NoneAreBornWhenTheTracksForbidIt)
{
    const LogCapture log;
    const M2Particles cases[] = {{.lifespan = 0.0f},
                                 {.rate = -5},
                                 {.rate = NAN},
                                 {.rate = INFINITY},
                                 {.enabled = std::uint16_t{0}},
                                 {.shape = EmitterShape{3}}};
    for (const M2Particles& each : cases) {
        Emitter emitter(each);
        EXPECT_EQ(emitter.update(0.5f), 0) << &each - cases;
        // Nothing may be saved up either: a NaN or infinite remainder would spoil each later
        // update, and a finite one would burst out once the emitter is enabled.
        EXPECT_EQ(emitter.system.rem, 0) << &each - cases;
    }
    EXPECT_THAT(log.text, HasSubstr("[Error] Unknown Emitter: 3"));
}

TEST(Particles, ZeroParticleReadsTheFirstSequence)
{
    M2Particles description;
    description.rate.keys(1, {{0, 100}});
    // Sequence 1 has a rate of 100, which gives 50 in half a second. With the setting on, the
    // system reads sequence 0 although `setup` names 1, and the default rate there gives 10.
    for (const auto& [zero, expected] : {std::pair{true, 10}, {false, 50}}) {
        const auto setting = Override(zeroParticle, zero);
        Emitter emitter(description);
        emitter.system.setup(1, 0);
        EXPECT_EQ(emitter.update(0.5f), expected);
    }
}

TEST(Particles, MoveFadeAndDie)
{
    Emitter emitter({.speed = 8,
                     .gravity = 3,
                     .rate = 0.0f,
                     .deceleration = 1,
                     .colors = {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}}},
                     .sizes = {1, 2, 3},
                     .sizeScales = {1, 2, 2},
                     .slowdown = 2});
    // With a rate of 0 this remainder gives birth to exactly one particle. As none follow, the
    // reference taken below stays on it.
    emitter.system.rem = 1;
    ASSERT_EQ(emitter.update(0.5f), 1);
    const Particle& particle = emitter.system.particles[0];
    // Gravity and deceleration together take 4 * 0.5 from the speed of 8 before the particle
    // moves, so it rises by 6 * 0.5 = 3. The slowdown has no effect yet, as the particle's age was
    // still 0.
    EXPECT_THAT(particle.pos, IsNear({0, 3, 0}));
    // Half way through its life the middle values hold: size 2 times scale 2, and the second
    // colour.
    EXPECT_EQ(particle.size, 4);
    EXPECT_EQ(particle.color, (Vector4{0, 1, 0, 1}));

    emitter.update(0.25f);
    // The speed is now 6 - 4 * 0.25 = 5. The slowdown uses the age before this step, exp(-2 *
    // 0.5), so 5 * 0.25 = 1.25 is scaled by exp(-1).
    EXPECT_THAT(particle.pos, IsNear({0, 3 + 1.25f * std::exp(-1.0f), 0}));
    // At three quarters of its life the size lies midway between 2 * 2 and 3 * 2, and the colour
    // midway between the last two.
    EXPECT_EQ(particle.size, 5);
    EXPECT_EQ(particle.color, (Vector4{0, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(emitter.update(0.25f), 0);
}

TEST(Particles, AreBornWhereShapeAndFlagsSay)
{
    using enum EmitterShape;
    // The bone stands at x = 10, and the emitter 1 above it.
    static constexpr Vector3 Centre{10, 1, 0}, Up{0, 1, 0};
    const auto near = [](Vector3 a, Vector3 b) { return (a - b).length() < 1e-3f; };
    const struct {
        EmitterShape shape;
        int flags, boneParent;
        // Birth places are random, so a case states a condition that all ten particles must meet,
        // not a position.
        std::function<bool(Vector3 at, Vector3 speed)> holds;
    } cases[] = {
        {Plane, 0x11, 1,
         [&](Vector3 at, Vector3 speed) {
             // The area is 2 by 2, so a particle lies at most 1 to either side of the bone. The
             // speed is straight up in spite of the spread.
             return at.y == 1 && std::abs(at.x - 10) <= 1 && near(speed, Up * 5);
         }},
        {Plane, 0x411, -1,
         [&](Vector3 at, Vector3) {
             // The distance is measured from the model's origin: here the bone's shift to x = 10
             // must not count.
             return std::abs((at - Up * 1.15f).length() - 0.125f) < 1e-3f;
         }},
        {Plane, 0x19, 0,
         [&](Vector3 at, Vector3 speed) { return near(at, {}) && near(speed, {}); }},
        {Plane, 0x19, 1,
         [&](Vector3 at, Vector3 speed) { return (at - Centre).length() < 2 && speed.y == 0; }},
        {Sphere, 0x139, -1,
         [&](Vector3 at, Vector3 speed) { return at.y == 1 && near(at - Centre, speed * 0.32f); }},
        {Sphere, 0, -1,
         [&](Vector3 at, Vector3 speed) {
             // A zero cross product means that the speed lies along the line from the centre, and
             // the dot product that it points outwards.
             return (at - Centre).length() < 1.5f && near(Cross(at - Centre, speed), {}) &&
                    Dot(at - Centre, speed) >= 0;
         }},
        {Sphere, 0x100, -1, [&](Vector3, Vector3 speed) { return near(speed, Up * 5); }},
    };
    for (const auto& each : cases) {
        Emitter emitter({.position = {0, 0, 1},
                         .flags = each.flags,
                         .shape = each.shape,
                         .speed = 5,
                         .verticalSpread = 1,
                         .areaWidth = 2,
                         .areaLength = 2});
        emitter.bone.mat = Matrix::newTranslation({10, 0, 0});
        emitter.bone.parent = each.boneParent;
        ASSERT_EQ(emitter.update(0.5f), 10);
        // `origin` is tested instead of `pos` because the update that bears a particle also moves
        // it.
        for (const Particle& particle : emitter.system.particles)
            EXPECT_TRUE(each.holds(particle.origin, particle.speed)) << &each - cases;
    }

    // Without an area the offset from the centre is zero and gives no direction. The comparison
    // would also fail if normalising it had produced NaN.
    Emitter point({.flags = 0x39, .shape = Sphere, .speed = 5, .deceleration = 1});
    point.update(0.5f);
    EXPECT_EQ(point.system.particles.at(0).pos, Vector3());
}

TEST(Particles, TilesOfAnyGrid)
{
    using V = Vector2;
    // Counts below 1 are treated as a single tile that covers the texture. A streak starts its
    // corners at another one than a plain quad does.
    EXPECT_THAT(
        Emitter({.kind = ParticleKind::Streak, .columns = 0, .rows = -3}).system.initTile(0),
        ElementsAre(V{0, 1}, V{0, 0}, V{1, 0}, V{1, 1}));
    // Tile 6 of 4 columns is column 2, row 1, so u runs from 0.5 to 0.75 and v from 0.5 to 1.
    EXPECT_THAT(Emitter({.columns = 4, .rows = 2}).system.initTile(6),
                ElementsAre(V{0.5f, 0.5f}, V{0.75f, 0.5f}, V{0.75f, 1}, V{0.5f, 1}));
    EXPECT_EQ(Emitter({.columns = 32767, .rows = 32767}).update(0.5f), 10);
}

TEST(Ribbon, OpensSegmentsAndTrimsItsTail)
{
    BuiltModel built({.ribbons = {{.edgesPerSecond = 2, .segmentLength = 1}}});
    ModelData model = built.read();
    RibbonEmitter& ribbon = model.ribbons[0];
    const auto lengthsAt = [&](std::initializer_list<float> path) {
        for (const float x : path) {
            Bone bone;
            bone.mat = Matrix::newTranslation({x, 0, 0});
            ribbon.setup(0, 0, bone);
        }
        // Whole tenths hide the rounding of the summed float steps. The newest segment comes
        // first.
        std::vector<long> tenths;
        for (const RibbonSegment& segment : ribbon.segments)
            tenths.push_back(std::lround(segment.len * 10));
        return tenths;
    };

    // A segment grows until it is longer than `segmentLength`. 1.2 has passed 1, so the move to
    // 1.5 opens a new one of 0.3 in front of it.
    EXPECT_THAT(lengthsAt({0, 0.3f, 0.6f, 0.9f, 1.2f}), ElementsAre(12));
    EXPECT_THAT(lengthsAt({1.5f}), ElementsAre(3, 12));
    EXPECT_THAT(ribbon.segments[1].back, IsNear({-1, 0, 0}));
    // A total of 1.5 was left whole, but 1.1 + 1.2 = 2.3 is too long and the tail is cut. At 3.5
    // the oldest segment is gone.
    EXPECT_THAT(lengthsAt({2.3f}), ElementsAre(11, 3));
    EXPECT_THAT(lengthsAt({3.5f}), ElementsAre(12, 3));
}

class EmitterDraw : public ModelTest {
protected:
    static Image ParticlePicture(Model& model)
    {
        return Picture([&] {
            model.draw();
            model.drawParticles();
        });
    }
};

TEST_F(EmitterDraw, ParticlesByKindAndBlend)
{
    M2 m2 = Textured();
    m2.particles = {
        {.texture = VeilTexture, .speed = 1, .rate = 4, .sizes = {0.25f, 0.25f, 0.25f}}};
    const auto model = load(m2);
    ParticleSystem& system = model->particleSystems[0];
    model->update(500);

    // Both particles have risen by 0.5.
    const Patch quads = FindDrawn(ParticlePicture(*model));
    EXPECT_EQ(quads.count, 16 * 16);
    EXPECT_EQ(quads.centreY(), 16);
    // The two particles cover each other, so additive modes count twice. Mode 1 weights the colour
    // by itself: 200 * 200 / 255 = 157 twice is capped at 255, and 39 twice gives 78. Modes 2 and
    // 4 weight it by its alpha of one half, and two halves give `Veil` again.
    const Pixel blended[] = {Veil, {255, 78, 0}, Veil, Black, Veil};
    // The alpha of `Veil` is below this threshold, so mode 3 discards the particles and the
    // picture stays black.
    glAlphaFunc(GL_GEQUAL, 0.7f);
    for (int blend = 0; blend < std::ssize(blended); ++blend) {
        system.blend = static_cast<ParticleBlend>(blend);
        EXPECT_THAT(ParticlePicture(*model).at(32, 16), IsColour(blended[blend])) << blend;
        EXPECT_EQ(glIsEnabled(GL_BLEND), blend != 0 && blend != 3);
    }

    system.ParticleType = ParticleKind::Streak;
    // The quarter turn shows the streak from the side, where it covers as much as the quad did.
    const Patch streak = FindDrawn(Picture([&] {
        glRotatef(90, 0, 1, 0);
        model->drawParticles();
    }));
    EXPECT_EQ(streak.count, 16 * 16);
    EXPECT_EQ(streak.centreY(), 16);
    system.ParticleType = ParticleKind{3};
    EXPECT_EQ(FindDrawn(ParticlePicture(*model)).count, 0);

    // Hidden particles stand still: a full second would otherwise have ended the life of both and
    // borne four more.
    model->showParticles = false;
    model->update(1000);
    EXPECT_EQ(system.particles.size(), 2);
}

TEST_F(EmitterDraw, ParticlesFollowATextureThatWasExchanged)
{
    M2 m2 = Textured();
    m2.particles = {{.texture = RedTexture, .speed = 1, .rate = 4, .sizes = {0.25f, 0.25f, 0.25f}}};
    const auto model = load(m2);
    model->particleSystems[0].blend = ParticleBlend::Opaque;
    model->update(500);

    // The exchange comes after loading and after the births, so the system has to look up its
    // texture when it draws.
    model->textures[RedTexture] = TextureRef("Green.blp");
    EXPECT_THAT(ParticlePicture(*model).at(32, 16), IsColour(Green));
}

TEST_F(EmitterDraw, RibbonTrailsItsBoneAndLeavesTheStateAlone)
{
    M2 m2 = Textured();
    m2.bones[0].translation.keys(0, {{0, {}}, {1000, {0, 0, 1}}});
    m2.ribbons = {{.color = Vector3{0, 0, 1}, .above = 0.5f, .below = 0.25f, .edgesPerSecond = 20}};
    const auto model = load(m2);
    EXPECT_TRUE(model->hasParticles && model->showParticles);

    for (int step = 0; step < 4; ++step) {
        model->update(125);
        model->draw();
    }
    // A unit is 32 pixels and the bone starts at 32. `above` reaches 16 pixels to the left and
    // `below` 8 to the right, up to column 39; half the track lifts the bone by 16 rows.
    const Patch trail = FindColour(ParticlePicture(*model), Blue);
    EXPECT_EQ(trail.left, 16);
    EXPECT_EQ(trail.right, 39);
    EXPECT_EQ(trail.top, 16);
    EXPECT_GE(trail.bottom, 31);

    // The mask is off beforehand, so this catches a draw that turns it on as part of its clean-up.
    glDepthMask(GL_FALSE);
    model->drawParticles();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING) || GlInteger(GL_DEPTH_WRITEMASK));
}

} // namespace
} // namespace lumbrix::test
