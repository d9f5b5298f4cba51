// The dunestrider, a running bird with a saddle.

#include "sample/content.h"
#include "sample/models/models.h"
#include "sample/models/rig.h"
#include "sample/models/sheet.h"

namespace lumbrix::sample {
namespace {

// The left limbs are followed by their twins.
enum Joint { Root, Neck, Head, Eyes, Tail, Wing, Thigh, Shank, Foot, Twins };
// The distance from a left limb's bone to its twin: 9 - 5 = 4. It holds for all four limb joints
// because they lie together, directly before Twins.
constexpr int ToTwin = Twins - Wing;
constexpr Vector3 Seat{-0.1f, 0, 1.42f};
constexpr Vector3 Hip{0, 0.17f, 1}, Hock{-0.12f, 0.2f, 0.52f}, Ball{0.02f, 0.2f, 0.06f};

// Bones on the centre line, from Root to Tail, are their own twins. The left thigh, 6, becomes 10.
int Twin(int bone)
{
    return bone < Wing ? bone : bone + ToTwin;
}

struct Palette {
    Colour back, breast, plume, blanket;
};

// Sized by MountSkins and read with the same index, so the order here decides which skin gets
// which colours.
const std::array<Palette, MountSkins.size()> Palettes{{
    {Rgb(0xC9803C), Rgb(0xFBEBC8), Rgb(0xD8432E), Rgb(0x2F5FA8)},
    {Rgb(0x1F8C96), Rgb(0xDDF4E4), Rgb(0x7A48C0), Rgb(0xB8322E)},
}};

/// Rows of rounded feathers along a tube.
Colour Feathers(const Palette& palette, const MeshVertex& point, int across, int rows)
{
    const float row = point.uv.y * rows;
    // The position across one feather, from -0.5 to 0.5. Each row is shifted by half a feather
    // against the last, as roof tiles are.
    const float place = std::fmod(point.uv.x * across + 0.5f * std::floor(row), 1.f) - 0.5f;
    // Passing 1 marks the feather's rounded rim. In the middle, that happens at the end of the
    // row; at the sides, the square adds 2.4 * 0.25 = 0.6, so the rim is already reached at 0.4 of
    // the row. Beyond it the colour is darker.
    const float edge = std::fmod(row, 1.f) + 2.4f * place * place;
    // Surfaces that face forwards or down take the breast colour, and those that face back or up
    // keep the colour of the back.
    const float under = Step(-0.2f, 0.8f, 0.7f * point.normal.x - 0.7f * point.normal.z);
    return Shade(Mix(palette.back, palette.breast, under), edge > 1 ? 0.88f : 0.94f + 0.12f * edge);
}

/// A feather that is flat across y.
Mesh Plume(Vector3 base, Vector3 reach, float width, int bone)
{
    // At right angles to the feather's direction and in the x-z plane. It is added in full at 0.4
    // of the length, partly at 0.78 and not at the ends, which makes the feather arch.
    const Vector3 bend = Cross(reach, AxisY) * -0.14f;
    return Tube({{base, 0.012f, 0.012f, bone},
                 {base + reach * 0.4f + bend, width * 0.35f, width * 0.75f, bone},
                 {base + reach * 0.78f + bend * 0.7f, width * 0.35f, width, bone},
                 {base + reach, 0, 0, bone}},
                {.sides = 8});
}

Mesh Plumage(Sheet& sheet, const Palette& palette)
{
    Mesh plumes;
    // The square treats both sides alike, so the tail spreads evenly: the middle feather reaches
    // (-0.5, 0, 0.7) and the outermost (-0.7, ±0.54, 0.3).
    for (const float fan : {-2, -1, 0, 1, 2}) {
        const Vector3 reach{-0.5f - 0.05f * fan * fan, 0.27f * fan, 0.7f - 0.1f * fan * fan};
        plumes += Plume({-0.62f, 0.02f * fan, 1.25f}, reach, 0.1f, Tail);
    }
    Mesh wing;
    // Each step adds a crest feather, which sits on the centre line and is finished, and one
    // feather of the left wing, which still has to be mirrored. That is why the wing is gathered
    // in a mesh of its own.
    for (const float fan : {0, 1, 2}) {
        plumes += Plume({0.74f - 0.06f * fan, 0, 2.16f},
                        {-0.1f - 0.11f * fan, 0, 0.32f - 0.08f * fan}, 0.05f, Head);
        wing += Plume({-0.12f, 0.3f, 1.08f - 0.04f * fan},
                      {-0.66f + 0.08f * fan, 0.03f, 0.12f - 0.12f * fan}, 0.09f, Wing);
    }
    // Tail, crest and wings share one patch of the sheet, so each feather runs through the same
    // gradient along its length.
    return sheet.add(plumes + Paired(wing, Twin), 32, 64, [=](const MeshVertex& point) {
        return Gradient({palette.back, palette.back, palette.plume, palette.plume, palette.breast},
                        point.uv.y);
    });
}

Mesh Legs(Sheet& sheet, const Palette& palette)
{
    const Mesh thigh = Tube({{Hip + AxisZ * 0.15f, 0, 0, Root},
                             {Hip - AxisZ * 0.1f, 0.12f, 0.17f, Thigh},
                             {Mix(Hip, Hock, 0.75f), 0.06f, 0.07f, Thigh},
                             {Hock, 0, 0, Thigh}});
    // Starts inside the thigh, at 0.7 of the way to the hock, where the feathered part still has
    // some width. The overlap hides the join when the leg bends.
    Mesh scaly = Tube({{Mix(Hip, Hock, 0.7f), 0.04f, 0.04f, Thigh},
                       {Hock, 0.05f, 0.055f, Shank},
                       {Mix(Hock, Ball, 0.4f), 0.033f, 0.036f, Shank},
                       {Ball, 0.048f, 0.05f, Shank}});
    // Three toes point forwards, and the one at 180 degrees points back at half the length. Each
    // begins a little behind the ball so that it grows out of the leg, and its tip ends at 0.06 -
    // 0.04 = 0.02 above the ground.
    for (const float degrees : {-34, 0, 34, 180}) {
        const Vector3 toe = Rotated({degrees > 90 ? 0.15f : 0.3f, 0, -0.04f}, Turn(AxisZ, degrees));
        scaly += Horn(Ball - toe * 0.1f, Ball + toe * 0.65f, Ball + toe, 0.055f, Foot);
    }
    const Mesh leg = sheet.add(
        thigh, 64, 64, [=](const MeshVertex& point) { return Feathers(palette, point, 8, 7); });
    // The left leg is painted before it is mirrored, so both legs use the same parts of the sheet;
    // Twin moves the copy to the right limb's bones.
    return Paired(leg + sheet.add(scaly, 16, 64,
                                  [](const MeshVertex& point) {
                                      return Shade(Rgb(0xF0A63C),
                                                   0.95f + 0.08f * Wave(point.uv.y * 14));
                                  }),
                  Twin);
}

Mesh Bird(Sheet& sheet, const Palette& palette)
{
    const TubeStyle round{.sides = 20, .steps = 4};
    const Mesh trunk = Tube({{{0.56f, 0, 1.12f}, 0, 0, Root},
                             {{0.15f, 0, 1.1f}, 0.3f, 0.32f, Root},
                             {{-0.3f, 0, 1.12f}, 0.29f, 0.27f, Root},
                             {{-0.74f, 0, 1.28f}, 0, 0, Tail}},
                            round);
    const Mesh neck = Tube({{{0.72f, 0, 2}, 0.1f, 0.1f, Head},
                            {{0.66f, 0, 1.7f}, 0.095f, 0.1f, Neck},
                            {{0.54f, 0, 1.38f}, 0.14f, 0.15f, Neck},
                            {{0.26f, 0, 1.12f}, 0.24f, 0.25f, Root}},
                           round);
    Mesh bird = sheet.add(trunk, 256, 128, [=](const MeshVertex& point) {
        const Vector3 p = point.position;
        // How far a point lies inside the blanket, which is painted onto the trunk and has no
        // mesh: within 0.33 of the seat along x, and above 1.08. Negative values lie outside and
        // keep their feathers. From about 0.01 to 0.035 the border colour shows, and from 0.045 on
        // the blanket's own.
        const float inside = std::min(0.33f - std::abs(p.x - Seat.x), p.z - 1.08f);
        const Colour blanket = Mix(Rgb(0xE8B546), palette.blanket, Step(0.035f, 0.045f, inside));
        return Mix(Feathers(palette, point, 18, 13), blanket, Step(0, 0.01f, inside));
    });
    bird += sheet.add(neck, 128, 128,
                      [=](const MeshVertex& point) { return Feathers(palette, point, 12, 13); });
    bird += Legs(sheet, palette);
    bird += Plumage(sheet, palette);

    const Mesh saddle = Tube({{{0.22f, 0, 1.56f}, 0, 0},
                              {{0.13f, 0, 1.44f}, 0.09f, 0.05f},
                              {{Seat.x, 0, 1.38f}, 0.18f, 0.055f},
                              {{-0.3f, 0, 1.43f}, 0.17f, 0.05f},
                              {{-0.39f, 0, 1.56f}, 0, 0}});
    bird += sheet.add(saddle, 32, 32, Wood(Rgb(0x7C4A2A)));
    Mesh head = sheet.add(
        Ellipsoid({0.75f, 0, 2.06f}, {0.21f, 0.17f, 0.18f}), 64, 64, [=](const MeshVertex& point) {
            return Mix(palette.back, palette.breast,
                       Step(0, 0.7f, 0.6f * point.normal.x - 0.6f * point.normal.z));
        });
    // The upper half of the beak is the longer, reaching x = 1.17 against 1.08. The bones given
    // here don't matter, as the whole head is bound to Head below.
    const Mesh beak = Horn({0.87f, 0, 2.04f}, {1.04f, 0, 2.02f}, {1.17f, 0, 1.93f}, 0.095f, 0, 12) +
                      Horn({0.86f, 0, 1.98f}, {0.98f, 0, 1.95f}, {1.08f, 0, 1.93f}, 0.07f);
    head += sheet.add(beak, 16, 32, Lengthwise(Rgb(0xF7C04A), Rgb(0xE8742A)));
    const Mesh eye =
        sheet.add(Ellipsoid({}, {0.045f, 0.068f, 0.075f}), 128, 64, Eye(Rgb(0xB8702A)));
    // The eyes are bound to their own joint, apart from the head, so that Blink can move them
    // alone. One painted eye is turned, moved into place and then mirrored.
    return bird + head.boundTo(Head) +
           Paired(eye.turned(AxisZ, 48).moved({0.845f, 0.108f, 2.11f})).boundTo(Eyes);
}

void Stand(Pose& pose, float t)
{
    pose.joints[Root].shift.z = 0.006f * Wave(2 * t);
    // The head turns back by as much as the neck bends, so it stays level while it moves.
    pose.pitch(Neck, 4 * Wave(t)).pitch(Head, -4 * Wave(t)).pitch(Tail, 4 * Wave(2 * t));
    // Holds a look to one side, flicks across within 0.06 of the cycle, and returns. It starts and
    // ends at 1, so the loop has no jump.
    const float glance =
        Curve(t, {{0, 1}, {0.3f, 1}, {0.36f, -1}, {0.7f, -0.8f}, {0.76f, 1}, {1, 1}});
    pose.yaw(Head, 32 * glance).roll(Head, 10 * glance);
}

/// `pace` is 0 for a walk and 1 for a run.
void Stride(Pose& pose, float t, float pace)
{
    // The bounce changes direction with the pace: its factor is 0.025 for a walk and 0.025 - 0.07
    // = -0.045 for a run.
    pose.joints[Root].shift.z = (0.025f - 0.07f * pace) * Wave(2 * t + 0.25f) - 0.02f;
    const float nod = 6 * Wave(2 * t) + 22 * pace;
    pose.roll(Root, 2.5f * Wave(t)).pitch(Neck, nod).pitch(Head, -nod);
    pose.pitch(Tail, 6 * Wave(2 * t - 0.2f) - 18 * pace).yaw(Tail, 8 * Wave(t));
    // The sign turns the right leg's motion round, so one leg swings while the other stands.
    for (const auto [offset, sign] : {Side{0, 1}, Side{ToTwin, -1}}) {
        // Above 0 while the leg is in the air and exactly 0 while it stands, so the extra lift of
        // the thigh and the bend of the shank apply to the swing alone.
        const float swinging = std::max(0.f, sign * Wave(t + 0.25f));
        const float thigh = -(22 + 16 * pace) * sign * Wave(t) + 24 * swinging;
        const float shank = -(62 + 25 * pace) * swinging;
        pose.pitch(Thigh + offset, thigh).pitch(Shank + offset, shank);
        // Takes back the turns of thigh and shank, which the foot inherits. The three add up to 45
        // * swinging, so a standing foot stays flat and a lifted one tips.
        pose.pitch(Foot + offset, 45 * swinging - thigh - shank);
        // At pace 0 the wings stay folded; when running they open to both sides and beat.
        pose.yaw(Wing + offset, -sign * pace * (22 + 9 * Wave(2 * t)));
    }
}

} // namespace

void AddMount(Game& game)
{
    // The bones have to follow the order of Joint, since meshes, parents and poses all use those
    // numbers as indices. The list ends with the left foot.
    M2 model{.textures = {{.type = TextureType::CreatureSkin1}},
             .sequences = {},
             .bones = {{-1, {0, 0, 1.1f}, KeyBone::Root},
                       {Root, {0.42f, 0, 1.25f}},
                       {Neck, {0.72f, 0, 1.98f}, KeyBone::Head},
                       {Head, {0.84f, 0, 2.1f}},
                       {Root, {-0.55f, 0, 1.2f}},
                       {Root, {-0.12f, 0.28f, 1.05f}},
                       {Root, Hip},
                       {Thigh, Hock},
                       {Shank, Ball}},
             .attachments = {{AttachmentPoint::Mount, Root, Seat}},
             .bounds = Box({-0.75f, -0.35f, 0}, {1, 0.35f, 2.25f})};
    // Appends the right limbs as bones 9 to 12. This has to come before the animations, because
    // Stride poses those bones too.
    AddTwins(model.bones, Wing);
    Blink(model, Eyes);
    Animate(model, {animation::Stand, 4000}, Stand);
    Animate(model, {.id = animation::Walk, .length = 1100, .moveSpeed = 1.6f},
            [](Pose& pose, float t) { Stride(pose, t, 0); });
    Animate(model, {.id = animation::Run, .length = 650, .moveSpeed = 6},
            [](Pose& pose, float t) { Stride(pose, t, 1); });
    // The bird is built anew for each palette, because building it is what fills the sheet with
    // that palette's paint. Shape and layout don't depend on the colours, so the first mesh serves
    // all skins and the others are dropped.
    for (std::size_t i = 0; i < Palettes.size(); ++i) {
        Sheet sheet(512, 256);
        Mesh bird = Bird(sheet, Palettes[i]);
        if (i == 0)
            model.add(std::move(bird));
        AddSkin(game, MountModel, MountSkins[i], sheet.paint());
    }
    game.addFiles(BuildM2(MountModel, model));
    // The skins become displays 111 and 112 of model 11. The NPC below uses the first.
    AddCreatureRows(game, MountModel, MountDisplay, MountSkins);
    game.addRidable(MountModel);
    game.addNpc(npc::Mount, MountDisplay, Beast, "Saddled Dunestrider");
}

} // namespace lumbrix::sample
