// The pipwyrm, a plump young dragon that walks upright.

#include "sample/content.h"
#include "sample/models/effects.h"
#include "sample/models/models.h"
#include "sample/models/rig.h"
#include "sample/models/sheet.h"

namespace lumbrix::sample {
namespace {

// The left limbs are followed by their twins.
enum Joint { Root, Spine, Head, Jaw, Eyes, Tail1, Tail2, Tail3, Arm, Hand, Wing, Leg, Foot, Twins };
// Five bones, from `Arm` to `Foot`, have twins: `Arm` is 8 and its twin 13, `Foot` is 12 and its
// twin 17.
constexpr int ToTwin = Twins - Arm;
// What to add to a left bone's index to reach each side's bone, and the sign that mirrors a
// movement.
constexpr std::array Sides{Side{0, 1}, Side{ToTwin, -1}};

int Twin(int bone)
{
    // Bones before `Arm` lie in the middle and are their own twins. The argument must not be a
    // right limb already, as it would be shifted again.
    return bone < Arm ? bone : bone + ToTwin;
}

struct Palette {
    Colour back, flank, belly, wing, iris;
};

// Matched with `CreatureSkins` by index. The array takes its size from there, so a new skin needs
// a row here too.
const std::array<Palette, CreatureSkins.size()> Palettes{{
    {Rgb(0xB92F22), Rgb(0xF2672C), Rgb(0xFFE0A0), Rgb(0xFFB441), Rgb(0x3FB36B)},
    {Rgb(0x3F63C4), Rgb(0x6DB7EE), Rgb(0xF1F6FF), Rgb(0xC9A6F2), Rgb(0xE9A72F)},
    {Rgb(0x27804A), Rgb(0x74C24E), Rgb(0xF6EDB0), Rgb(0xF59A55), Rgb(0xD98A26)},
}};

const Shader Ivory = Lengthwise(Rgb(0xD9B27C), Rgb(0xFFFBEA));

Colour Hide(const Palette& palette, const MeshVertex& point)
{
    // Greatest where the surface faces up and backwards, as x points forward; this darkens the
    // back and leaves the front to the flank colour.
    const float dorsal = Step(-0.3f, 1.1f, 0.7f * point.normal.z - 0.7f * point.normal.x);
    const Colour base = Mix(palette.flank, palette.back, dorsal);
    // The pattern follows positions in space and not texture coordinates, so it runs on from one
    // body part to the next. The spots' radius grows from 0.1 on the flank to 0.3 on the back.
    const float spot = Within(SpotDistance(point.position * 11), 0.1f + 0.2f * dorsal, 0.03f);
    return Shade(Mix(base, palette.wing, 0.55f * spot), 0.95f + 0.1f * Noise(point.position * 30));
}

/// Hide with a row of plates along the middle of a tube's texture.
Shader Plated(const Palette& palette, float width, int plates)
{
    // The capture copies the palette, so the shader does not depend on the caller's reference.
    return [=](const MeshVertex& point) {
        const float off = std::abs(point.uv.x - 0.5f);
        // The position within a plate, from 0 to 1. The square term bends the plates: at 0.13 from
        // the middle it adds about 0.24 of a plate, so their edges lie further up the texture at
        // the sides.
        const float along = std::fmod(point.uv.y * plates + 14 * off * off, 1.f);
        const Colour plate = Shade(palette.belly, 0.8f + 0.2f * Step(1, 0.75f, along));
        return Mix(Hide(palette, point), plate, Within(off, width, 0.008f));
    };
}

Shader Face(const Palette& palette)
{
    return [=](const MeshVertex& point) {
        // With y made positive, one spot colours both sides of the face.
        const Vector3 p{point.position.x, std::abs(point.position.y), point.position.z};
        const auto near = [&](Vector3 spot, float radius, float soft) {
            return Within((p - spot).length(), radius, soft);
        };
        Colour colour = Mix(Hide(palette, point), palette.belly, 0.45f * Step(0.35f, 0.7f, p.x));
        colour = Mix(colour, Rgb(0xFF7F7F), 0.45f * near({0.25f, 0.33f, 1.47f}, 0.07f, 0.06f));
        colour = Mix(colour, Shade(palette.back, 0.4f), near({0.6f, 0.085f, 1.54f}, 0.03f, 0.008f));
        // Surfaces in front that face almost straight down take the colour of the mouth, which
        // comes into view as the jaw drops.
        return Mix(colour, Rgb(0x8E2B3A),
                   Step(-0.86f, -0.94f, point.normal.z) * Step(0, 0.2f, p.x));
    };
}

/// The membrane fans out from the wrist between three fingers, with a scalloped edge.
Mesh WingOf(Sheet& sheet, const Palette& palette, int sides)
{
    // `Shoulder` is also the pivot of `Wing` in `Skeleton`. The two must move together, or the
    // wing would swing around a point off its root.
    constexpr Vector3 Shoulder{-0.2f, 0.12f, 1.08f}, Wrist{-0.36f, 0.56f, 1.5f};
    static constexpr std::array<Vector3, 4> Tips{{{-0.26f, 0.14f, 0.88f},
                                                  {-0.44f, 0.56f, 0.92f},
                                                  {-0.5f, 0.9f, 1.05f},
                                                  {-0.48f, 1.06f, 1.42f}}};
    // `sides` of 12 and 6 give 18 and 9 columns. Both divide by three, so a column of vertices
    // falls on each border between bays.
    const Mesh membrane = Surface(sides * 3 / 2, 3, [&](Vector2 uv) {
        // At u = 1 the product is 3, one past the last bay; the limit keeps it in bay 2 with
        // `across` at 1.
        const int bay = std::min(static_cast<int>(uv.x * 3), 2);
        const float across = uv.x * 3 - bay;
        const Vector3 edge = Mix(Tips[bay], Tips[bay + 1], across);
        // At v = 0 all points meet in the wrist. At v = 1 the edge is drawn in by 20% in the
        // middle of a bay and not at all at the fingers.
        return MeshVertex{Mix(Wrist, edge, uv.y * (1 - 0.2f * std::sin(across * Pi)))};
    });
    Mesh wing = DoubleSided(sheet.add(membrane, 128, 64, [=](const MeshVertex& point) {
        const float bay = std::abs(std::sin(point.uv.x * 3 * Pi));
        return Mix(palette.flank, palette.wing, Step(0, 0.6f, bay * (0.3f + point.uv.y)));
    }));
    const Mesh arm = Tube({{Shoulder, 0.06f, 0.06f},
                           {{-0.31f, 0.33f, 1.22f}, 0.042f, 0.042f},
                           {Wrist, 0.036f, 0.036f},
                           {Wrist + Vector3{0, 0.02f, 0.05f}, 0, 0}},
                          {.sides = sides / 2, .side = AxisX});
    Mesh bones = arm;
    // The first tip lies against the body and gets no finger. The others reach 5% past the
    // membrane's edge.
    for (const Vector3 tip : std::span(Tips).subspan(1))
        bones += Horn(Wrist, Mix(Wrist, tip, 0.55f), Mix(Wrist, tip, 1.05f), 0.028f, 0, sides / 2);
    // Binding the whole wing replaces the bone 0 that the horns were given.
    return (wing + sheet.add(bones, 16, 16, Plain(palette.back))).boundTo(Wing);
}

Mesh Limbs(Sheet& sheet, const Palette& palette, int sides)
{
    const Shader hide = std::bind_front(Hide, palette);
    // The end rings have no size, which closes the tube. The first belongs to `Spine`, so the
    // hidden root of the arm blends into the trunk.
    const Mesh arm = Tube({{{0.04f, 0.14f, 1.13f}, 0, 0, Spine},
                           {{0.06f, 0.25f, 1.05f}, 0.1f, 0.1f, Arm},
                           {{0.13f, 0.43f, 0.9f}, 0.078f, 0.078f, Arm},
                           {{0.3f, 0.48f, 0.83f}, 0.088f, 0.075f, Hand},
                           {{0.4f, 0.48f, 0.81f}, 0, 0, Hand}},
                          {.sides = sides, .side = Normalized({-1, 1, 0.6f})});
    const Mesh leg = Tube({{{0, 0.24f, 0.72f}, 0, 0, Root},
                           {{0.04f, 0.3f, 0.48f}, 0.19f, 0.23f, Leg},
                           {{0.02f, 0.33f, 0.24f}, 0.125f, 0.135f, Leg},
                           {{0, 0.33f, 0.06f}, 0.115f, 0.12f, Foot}},
                          {.sides = sides});
    const Mesh foot = Ellipsoid({0.09f, 0.34f, 0.08f}, {0.24f, 0.155f, 0.09f}, sides);
    Mesh limbs = sheet.add(leg, 128, 128, hide);
    limbs += sheet.add(arm, 128, 128, hide);
    limbs += sheet.add(foot, 128, 128, hide).boundTo(Foot);

    Mesh claws;
    for (const float fan : {-1, 0, 1}) {
        const Vector3 toe{0.27f - 0.03f * fan * fan, 0.34f + 0.085f * fan, 0.075f};
        const Vector3 finger{0.35f, 0.48f + 0.048f * fan, 0.82f};
        // The claws keep the bones named here, since nothing binds the limbs as a whole
        // afterwards.
        claws += Horn(toe, toe + Vector3{0.06f, 0.01f * fan, -0.01f},
                      toe + Vector3{0.12f, 0.02f * fan, -0.055f}, 0.045f, Foot, sides / 2);
        claws += Horn(finger, finger + Vector3{0.05f, 0.01f * fan, -0.01f},
                      finger + Vector3{0.09f, 0.015f * fan, -0.05f}, 0.028f, Hand, sides / 2);
    }
    limbs += sheet.add(claws, 16, 32, Ivory);
    // Modelled on the left side alone; `Twin` gives the bones for the right.
    return Paired(limbs + WingOf(sheet, palette, sides), Twin);
}

Mesh Features(Sheet& sheet, const Palette& palette, int sides)
{
    const Mesh eye =
        sheet.add(Ellipsoid({}, {0.085f, 0.115f, 0.13f}, sides + 2), 128, 64, Eye(palette.iris));
    const auto placed = [&](float sign) {
        // The turns come before the move, as they go around the origin; afterwards they would
        // swing the eye around the whole body. The sign points each eye outwards, while the slight
        // upward tilt is the same for both.
        return eye.turned(AxisY, -8).turned(AxisZ, 22 * sign).moved({0.275f, 0.185f * sign, 1.68f});
    };
    const Mesh horn = Horn({0, 0.17f, 1.8f}, {-0.07f, 0.24f, 1.98f}, {-0.22f, 0.25f, 2.1f}, 0.075f);
    const Mesh fang =
        Horn({0.48f, 0.15f, 1.39f}, {0.5f, 0.16f, 1.33f}, {0.5f, 0.16f, 1.28f}, 0.03f);
    Mesh frills;
    for (const float fan : {-1, 0, 1}) {
        const Vector3 base{-0.04f, 0.32f, 1.6f + 0.05f * fan};
        const Vector3 out{-0.12f, 0.23f - 0.04f * std::abs(fan), 0.05f + 0.1f * fan};
        frills += Horn(base, base + out * 0.55f, base + out, 0.06f, 0, sides / 2);
    }
    Mesh features = sheet.add(horn + fang, 16, 32, Ivory);
    features += sheet.add(frills, 16, 32, Lengthwise(palette.flank, palette.wing));

    struct Spike {
        Vector3 base, out;
        int bone;
    };
    Mesh crest;
    // From the brow down the back to the tail, each spike on the bone beneath it, so that the
    // crest bends with the body.
    for (const Spike& s : {Spike{{0.1f, 0, 1.85f}, {-0.02f, 0, 0.15f}, Head},
                           {{-0.08f, 0, 1.83f}, {-0.1f, 0, 0.16f}, Head},
                           {{-0.22f, 0, 1.7f}, {-0.15f, 0, 0.09f}, Head},
                           {{-0.22f, 0, 1.08f}, {-0.17f, 0, 0.1f}, Spine},
                           {{-0.32f, 0, 0.84f}, {-0.18f, 0, 0.1f}, Root},
                           {{-0.55f, 0, 0.53f}, {-0.13f, 0, 0.16f}, Tail1},
                           {{-0.85f, 0, 0.4f}, {-0.05f, 0, 0.16f}, Tail2},
                           {{-1.12f, 0, 0.41f}, {0.01f, 0, 0.13f}, Tail3}})
        crest += Horn(s.base, s.base + s.out * 0.55f, s.base + s.out, 0.085f, s.bone, sides / 2);
    // Halves the spikes' thickness. They stand on y = 0, so the scaling does not shift them.
    crest = sheet.add(crest.scaled({1, 0.5f, 1}), 16, 32, Lengthwise(palette.flank, palette.wing));
    // Binding to `Head` overrides the horns' own bones, so the crest joins after it to keep its
    // bones. The eyes get a bone of their own for blinking.
    return Paired(features).boundTo(Head) + crest + (placed(1) + placed(-1)).boundTo(Eyes);
}

Mesh Body(Sheet& sheet, const Palette& palette, int sides)
{
    // 24 sides and 4 steps in the fine view, 12 and 2 in the coarse one.
    const TubeStyle round{.sides = sides * 2, .steps = sides / 3};
    // The rings lead downwards, which turns the middle of the texture to the front, where `Plated`
    // paints the belly.
    const Mesh trunk = Tube({{{0.02f, 0, 1.42f}, 0.17f, 0.17f, Head},
                             {{0.02f, 0, 1.14f}, 0.25f, 0.24f, Spine},
                             {{0.04f, 0, 0.87f}, 0.36f, 0.36f, Spine},
                             {{0.04f, 0, 0.6f}, 0.41f, 0.42f, Root},
                             {{0, 0, 0.24f}, 0, 0, Root}},
                            round);
    const Mesh skull = Tube({{{-0.3f, 0, 1.58f}, 0, 0, Head},
                             {{0.03f, 0, 1.58f}, 0.38f, 0.32f, Head},
                             {{0.32f, 0, 1.5f}, 0.29f, 0.19f, Head},
                             {{0.5f, 0, 1.47f}, 0.235f, 0.14f, Head},
                             {{0.66f, 0, 1.47f}, 0, 0, Head}},
                            round);
    const Mesh tail = Tube({{{-0.1f, 0, 0.58f}, 0.28f, 0.28f, Root},
                            {{-0.52f, 0, 0.4f}, 0.18f, 0.18f, Tail1},
                            {{-0.9f, 0, 0.31f}, 0.11f, 0.11f, Tail2},
                            {{-1.2f, 0, 0.39f}, 0.06f, 0.06f, Tail3},
                            {{-1.38f, 0, 0.6f}, 0, 0, Tail3}},
                           {.sides = sides, .steps = sides / 3});
    const Mesh jaw = Ellipsoid({0.26f, 0, 1.335f}, {0.33f, 0.24f, 0.1f}, sides + 4);

    Mesh body = sheet.add(trunk, 256, 256, Plated(palette, 0.13f, 10));
    body += sheet.add(skull, 256, 256, Face(palette));
    body += sheet.add(tail, 128, 128, std::bind_front(Hide, palette));
    body += Limbs(sheet, palette, sides);
    body +=
        sheet
            .add(jaw, 64, 64,
                 [=](const MeshVertex& point) {
                     // The top of the jaw, where normals point almost straight up, is the floor of
                     // the mouth.
                     return Mix(palette.belly, Rgb(0xD9536A), Step(0.88f, 0.95f, point.normal.z));
                 })
            .boundTo(Jaw);
    return body + Features(sheet, palette, sides);
}

std::vector<M2Bone> Skeleton()
{
    // The order is that of `Joint`, whose values serve as indices for parents, skins and poses. A
    // new bone has to go into both at the same place.
    std::vector<M2Bone> bones{{-1, {0, 0, 0.55f}, KeyBone::Root},
                              {Root, {0, 0, 0.75f}, KeyBone::SpineLow},
                              {Spine, {0.02f, 0, 1.32f}, KeyBone::Head},
                              {Head, {0, 0, 1.38f}, KeyBone::Jaw},
                              {Head, {0.25f, 0, 1.66f}},
                              {Root, {-0.3f, 0, 0.5f}},
                              {Tail1, {-0.7f, 0, 0.34f}},
                              {Tail2, {-1.05f, 0, 0.33f}},
                              {Spine, {0.05f, 0.22f, 1.07f}, KeyBone::ArmL},
                              {Arm, {0.16f, 0.44f, 0.88f}},
                              {Spine, {-0.2f, 0.12f, 1.08f}},
                              {Root, {0.02f, 0.28f, 0.55f}},
                              {Leg, {0, 0.33f, 0.12f}}};
    // The twins have to land at the indices that `Twin` computes, so the list must end with the
    // left limbs at this point.
    AddTwins(bones, Arm);
    // Names the right arm's role explicitly, as the left arm's is `ArmL`.
    bones[Twin(Arm)].role = KeyBone::ArmR;
    return bones;
}

void Wag(Pose& pose, float t, float degrees)
{
    // Each joint trails the one before it by 0.13 of a cycle, so the swing travels down the tail.
    for (const int bone : {Tail1, Tail2, Tail3})
        pose.yaw(bone, degrees * Wave(t - 0.13f * (bone - Tail1)));
}

void Stand(Pose& pose, float t)
{
    const float breath = Wave(2 * t);
    pose.joints[Spine].shift.z = 0.012f * breath;
    pose.pitch(Spine, -1.5f * breath).pitch(Head, 5 + 2 * Wave(2 * t - 0.15f));
    // Begins and ends at 16 degrees, so the head does not jump when the sequence repeats.
    pose.yaw(Head,
             Curve(t, {{0, 16}, {0.25f, 20}, {0.45f, -22}, {0.7f, -18}, {0.9f, 16}, {1, 16}}));
    pose.roll(Head, 7 * Wave(t + 0.2f)).pitch(Jaw, 7 + 3 * breath);
    Wag(pose, 2 * t, 16);
    // One burst in the second half: over 4000 ms it starts at 2000, peaks at 2400 and is gone by
    // 3200.
    const float flutter = Curve(t, {{0, 0}, {0.5f, 0}, {0.6f, 1}, {0.8f, 0}}) * Wave(10 * t);
    for (const auto [offset, sign] : Sides) {
        // Roll needs the sign to come out mirrored on the right; pitch, around the sideways axis,
        // is the same for both sides.
        pose.roll(Wing + offset, sign * (4 * breath + 16 * flutter));
        pose.pitch(Arm + offset, -5 * Wave(2 * t - 0.1f));
    }
}

void Walk(Pose& pose, float t)
{
    pose.joints[Root].shift.z = 0.025f * Wave(2 * t + 0.25f);
    pose.roll(Root, -5 * Wave(t + 0.25f)).yaw(Root, 7 * Wave(t));
    // The spine turns against the root's 7 degrees, which leaves the upper body 4 degrees the
    // other way.
    pose.pitch(Spine, 6).yaw(Spine, -11 * Wave(t));
    pose.roll(Head, 6 * Wave(t + 0.15f)).pitch(Head, 3 * Wave(2 * t)).pitch(Jaw, 9);
    Wag(pose, t + 0.4f, 17);
    for (const auto [offset, sign] : Sides) {
        // The sign puts the legs half a cycle apart. `lift` runs a quarter cycle ahead and is cut
        // off at zero, so a foot rises while its leg swings forward and never sinks below its rest
        // height.
        const float back = sign * Wave(t), lift = std::max(0.f, -sign * Wave(t + 0.25f));
        pose.joints[Leg + offset].shift.z = 0.1f * lift;
        // The foot takes back 24 of the leg's 30 degrees, which keeps the sole nearly level, and
        // `lift` then tips it.
        pose.pitch(Leg + offset, 30 * back).pitch(Foot + offset, -24 * back + 14 * lift);
        pose.pitch(Arm + offset, -28 * back).roll(Wing + offset, sign * 11 * Wave(2 * t));
    }
}

void Attack(Pose& pose, float t)
{
    const float inhale = Curve(t, {{0, 0}, {0.26f, 1}, {0.38f, 0}, {1, 0}});
    // Rises just as `inhale` falls, from 0.26 to 0.38, and holds until 0.76. Over 1800 ms it is
    // full from 684 to 1368, in step with the flames' keys in `AddBreath`; a new length or curve
    // needs new keys there.
    const float blow = Curve(t, {{0.26f, 0}, {0.38f, 1}, {0.76f, 1}, {1, 0}});
    pose.joints[Root].shift = {0.08f * blow - 0.05f * inhale, 0, 0};
    pose.pitch(Spine, 22 * blow - 16 * inhale).pitch(Head, -34 * blow - 14 * inhale);
    pose.yaw(Head, 14 * blow * Wave(2 * t - 0.7f)).pitch(Jaw, 5 + 27 * blow);
    for (const int bone : {Tail1, Tail2, Tail3})
        pose.pitch(bone, 16 * blow - 5 * inhale);
    for (const auto [offset, sign] : Sides) {
        pose.roll(Wing + offset, sign * (24 * inhale + 17 * blow * Wave(6 * t)));
        pose.pitch(Arm + offset, 35 * blow - 50 * inhale).roll(Arm + offset, sign * 22 * blow);
        // Cancels the leg's pitch exactly, so the soles stay level while the body lunges.
        pose.pitch(Leg + offset, 10 * blow - 6 * inhale)
            .pitch(Foot + offset, 6 * inhale - 10 * blow);
    }
}

void AddBreath(M2& model, std::size_t attack)
{
    constexpr Vector3 Mouth{0.5f, 0, 1.3f};
    // The turn takes the z axis to about (0.98, 0, -0.21), forwards and slightly down. The bone
    // hangs on `Head`, so the flames follow its sweep.
    const int nozzle = AddFixedBone(model, Head, Mouth, Turn(AxisY, 102));
    model.textures.push_back({FlameTexture});
    // Points at the texture just added, which must therefore be in the list first: after the skin
    // at 0 it is 1.
    M2Particles fire = Flame(static_cast<int>(model.textures.size()) - 1, nozzle, Mouth, 1.5f);
    fire.sizes = {0.05f, 0.24f, 0.3f};
    fire.areaWidth = fire.areaLength = 0.08f;
    fire.gravity = -1.5f;
    // Off by default, so that nothing burns while the creature stands or walks; the keys switch it
    // on during the attack alone.
    fire.enabled = 0;
    fire.enabled.keys(attack, {{0, 0}, {650, 1}, {1350, 0}}, Interpolation::None);
    model.particles.push_back(fire);
    model.attachments.push_back({AttachmentPoint::Mouth, Head, Mouth});
}

} // namespace

void AddCreature(Game& game)
{
    constexpr int SheetSide = 512, FineSides = 12, CoarseSides = 6;
    // `M2` starts with one default sequence and one default view. Both lists are emptied here, or
    // those blank entries would come before the real ones.
    M2 model{.textures = {{.type = TextureType::CreatureSkin1}},
             .sequences = {},
             .bones = Skeleton(),
             .views = {},
             .attachments = {{AttachmentPoint::RightPalm, Twin(Hand), {0.33f, -0.48f, 0.82f}},
                             {AttachmentPoint::LeftPalm, Hand, {0.33f, 0.48f, 0.82f}}},
             .events = {{.id = {'$', 'B', 'T', 'H'}, .bone = Head, .pos = {0.6f, 0, 1.4f}}},
             .cameras = {{.position = {3.3f, -2.3f, 1.7f}, .target = {0, 0, 1.05f}}},
             .bounds = Box({-0.5f, -0.55f, 0}, {0.65f, 0.55f, 2})};
    for (const int sides : {FineSides, CoarseSides}) {
        // A new sheet for each view gives the parts the same places in the texture at both levels
        // of detail. Its paint is not used, so the choice of palette does not matter.
        Sheet unpainted(SheetSide, SheetSide);
        model.views.emplace_back().add(Body(unpainted, Palettes[0], sides));
    }
    Blink(model, Eyes);
    Animate(model, {.id = animation::Stand, .length = 4000}, Stand);
    Animate(model, {.id = animation::Walk, .length = 900, .moveSpeed = 1.2f}, Walk);
    Animate(model, {.id = animation::AttackUnarmed, .length = 1800, .external = true}, Attack);
    // The attack has to be the last sequence added, as its index is taken from the list's size.
    AddBreath(model, model.sequences.size() - 1);
    game.addFiles(BuildM2(CreatureModel, model));
    AddCreatureRows(game, CreatureModel, CreatureDisplay, CreatureSkins);
    game.addNpc(npc::Creature, CreatureDisplay, Beast, "Ember Pipwyrm");

    // Builds the body again for its paint and drops the mesh. The texture fits the model because
    // `Body` adds the same parts, in the same order and sizes, whatever the palette or the number
    // of sides.
    for (std::size_t i = 0; i < Palettes.size(); ++i) {
        Sheet sheet(SheetSide, SheetSide);
        Body(sheet, Palettes[i], FineSides);
        AddSkin(game, CreatureModel, CreatureSkins[i], sheet.paint());
    }
}

} // namespace lumbrix::sample
