// The weapons. The grip is at the origin, and they point along +x.

#include "platform/archive_name.h"
#include "sample/models/effects.h"
#include "sample/models/models.h"
#include "sample/models/rig.h"
#include "sample/models/sheet.h"

namespace lumbrix::sample {
namespace {

constexpr Colour Gold = Rgb(0xE8B546);

// The factor runs from 0.5 where the surface faces +z to 1.2 where it faces -z, as if light came
// through the stone. White peaks at normal.z = 0.6 and is gone at 0.44 and 0.76. The shader holds
// its own copy of `colour`, so it can outlive this call.
Shader Gem(Colour colour)
{
    return [=](const MeshVertex& point) {
        const Colour body = Shade(colour, 0.85f - 0.35f * point.normal.z);
        return Mix(body, Rgb(0xFFFFFF), Within(std::abs(point.normal.z - 0.6f), 0.08f, 0.08f));
    };
}

/// Effects hang on points 0 to 4, which lie evenly between `from` and `to` along the weapon.
void AddEffectPoints(M2& model, float from, float to)
{
    // For the sword, 0.35 to 1.05 gives steps of 0.175. The product below is a float before it is
    // divided by `Last`, so no fraction is lost.
    constexpr int Last = ItemVisualsDB::EffectCount - 1;
    for (int i = 0; i <= Last; ++i)
        model.attachments.push_back(
            {AttachmentPoint{i}, 0, AxisX * (from + (to - from) * i / Last)});
}

// The sizes and order of the `sheet.add` calls do not depend on the colours, so calls with other
// colours lay out their sheets alike. `AddSword` relies on that for its second skin.
Mesh Sword(Sheet& sheet, Colour steel, Colour fittings, Colour gem)
{
    // The tip's radii are 0.0001 and not 0, so `Tube` does not take it for a closed end and keeps
    // the rows evenly spaced up to it.
    const Mesh blade = Tube({{{0.1f, 0, 0}, 0.014f, 0.055f},
                             {{0.35f, 0, 0}, 0.013f, 0.046f},
                             {{0.75f, 0, 0}, 0.013f, 0.064f},
                             {{0.93f, 0, 0}, 0.009f, 0.038f},
                             {{1.05f, 0, 0}, 0.0001f, 0.0001f}});
    const Mesh grip = Tube({{{-0.11f, 0, 0}, 0.018f, 0.02f},
                            {{0, 0, 0}, 0.022f, 0.026f},
                            {{0.1f, 0, 0}, 0.018f, 0.021f}});
    const Mesh guard = Tube({{{0.2f, 0, 0.17f}, 0, 0},
                             {{0.13f, 0, 0.115f}, 0.017f, 0.024f},
                             {{0.105f, 0, 0}, 0.026f, 0.034f},
                             {{0.13f, 0, -0.115f}, 0.017f, 0.024f},
                             {{0.2f, 0, -0.17f}, 0, 0}},
                            {.steps = 4});
    Mesh sword = sheet.add(blade, 64, 128, [=](const MeshVertex& point) {
        const Vector3 p = point.position;
        const Colour facet = Shade(steel, 0.66f + 0.26f * Step(-0.003f, 0.003f, p.z) +
                                              0.1f * Wave(p.x * 3 + p.z * 6));
        const Colour edged = Mix(facet, Rgb(0xFFFFFF), Step(0.45f, 0.7f, std::abs(point.normal.z)));
        // The stripe narrows towards the tip: its half width is 0.0143 at x = 0.1 and 0 at x =
        // 0.75, and the soft border lets it fade out by about x = 0.89.
        return Mix(edged, gem, Within(std::abs(p.z), 0.022f * (0.75f - p.x), 0.003f));
    });
    sword += sheet.add(grip, 32, 64, [](const MeshVertex& point) {
        return Shade(Rgb(0x6B3B26), 1 + 0.3f * Wave(point.uv.y * 7 + point.uv.x));
    });
    sword += sheet.add(guard, 32, 64, Metal(fittings));
    sword += sheet.add(Ellipsoid({-0.135f, 0, 0}, {0.04f, 0.028f, 0.04f}), 32, 32, Metal(fittings));
    return sword + sheet.add(Ellipsoid({0.108f, 0, 0}, {0.024f, 0.036f, 0.024f}), 32, 32, Gem(gem));
}

/// At rest a wisp circles the blade; in the attack the blade itself draws an arc.
void AddTrails(M2& model, int texture)
{
    constexpr int Hilt = 0, Orbit = 1;
    constexpr Vector3 Wisp{0.58f, 0, 0.12f}, Edge{0.64f, 0, 0};
    // `Hilt` and `Orbit` are indexes into this list, so its order must match them. As a child of
    // the hilt, the orbit follows the swing.
    model.bones = {{}, {.parent = Hilt}};
    // A ribbon spreads along its bone's y axis.
    const int wisp = AddFixedBone(model, Orbit, Wisp, Turn(AxisZ, 90));
    const int edge = AddFixedBone(model, Hilt, Edge, Turn(AxisZ, 90));
    Animate(model, {.id = animation::Stand, .length = 3000}, [](Pose& pose, float t) {
        // 1440 degrees are four whole turns, so the loop closes without a jump.
        pose.roll(Orbit, 1440 * t).joints[Orbit].shift.x = 0.38f * Wave(t);
    });
    Animate(model, {.id = animation::Attack1H, .length = 1400}, [](Pose& pose, float t) {
        pose.pitch(Hilt, Curve(t, {{0, 0}, {0.4f, -165}, {0.68f, 20}, {1, 0}}));
    });
    // The blade's ribbon reaches 0.42 to both sides of x = 0.64, from 0.22 to 1.06, just past the
    // tip at 1.05.
    model.ribbons = {{.bone = wisp,
                      .position = Wisp,
                      .texture = texture,
                      .color = Vector3{1, 0.8f, 0.4f},
                      .above = 0.022f,
                      .below = 0.022f,
                      .edgesPerSecond = 60,
                      .segmentLength = 0.025f},
                     {.bone = edge,
                      .position = Edge,
                      .texture = texture,
                      .color = Vector3{0.6f, 0.8f, 1},
                      .opacity = 0,
                      .above = 0.42f,
                      .below = 0.42f,
                      .edgesPerSecond = 40,
                      .segmentLength = 0.04f}};
    // Sequence 1 is the attack, the second one animated above. The wisp vanishes in it and the
    // blade's ribbon shows; at rest that ribbon keeps its constant opacity of 0.
    model.ribbons[0].opacity.keys(1, {{0, 0}});
    model.ribbons[1].opacity.keys(1, {{0, 0.9f}});
}

void AddSword(Game& game)
{
    Sheet gold(256, 128), jade(256, 128);
    M2 model{.textures = {{.type = TextureType::Cape}, {TrailTexture}}, .sequences = {}};
    model.add(Sword(gold, Rgb(0xDDE6F2), Gold, Rgb(0xF0502E)));
    // Called for its paint alone. The model already has the mesh from the gold sheet, whose
    // texture coordinates fit this one because both sheets have the same size.
    Sword(jade, Rgb(0xBFF0D8), Rgb(0x8890A0), Rgb(0x18B878));
    AddTrails(model, 1);
    AddEffectPoints(model, 0.35f, 1.05f);
    game.addFiles(BuildM2(SwordModel, model));
    AddSkin(game, SwordModel, SwordSkins[0], gold.paint());
    AddSkin(game, SwordModel, SwordSkins[1], jade.paint());
}

void AddStaff(Game& game)
{
    // The crook curls round this point at a distance of about 0.13 to 0.15, so the gem, with a
    // radius of 0.06, hangs free inside it.
    constexpr float Orb = 0.86f;
    const auto ring = [](float x, float z, float radius) {
        return Ring{{x, 0, z}, radius, radius};
    };
    const Mesh crook =
        Tube({ring(-0.62f, 0, 0), ring(-0.57f, 0, 0.018f), ring(0, 0, 0.023f),
              ring(0.4f, 0.012f, 0.021f), ring(0.66f, -0.015f, 0.028f),
              ring(0.79f, -0.115f, 0.028f), ring(0.96f, -0.09f, 0.026f), ring(1, 0.05f, 0.022f),
              ring(0.88f, 0.125f, 0.016f), ring(0.76f, 0.09f, 0)},
             {.sides = 8, .steps = 4});
    Sheet sheet(128, 128);
    M2 model{.textures = {{.type = TextureType::Cape}}};
    model.add(sheet.add(crook, 32, 128, Wood(Rgb(0x8A5A32))));
    model.add(sheet.add(Ellipsoid(AxisX * Orb, {0.06f, 0.06f, 0.06f}), 64, 64, Gem(Rgb(0x58C8F8))),
              {.flags = ModelRenderFlags::Unlit});
    AddEffectPoints(model, 0.3f, Orb);
    const std::string name = FolderOf(SwordModel) + '\\' + gear::Staff + ".m2";
    game.addFiles(BuildM2(name, model));
    AddSkin(game, name, gear::Staff, sheet.paint());
}

} // namespace

void AddWeapons(Game& game)
{
    AddSword(game);
    AddStaff(game);
}

} // namespace lumbrix::sample
