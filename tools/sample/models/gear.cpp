// What hangs on a character as a model of its own, each around its attachment point; and the cloak.

#include "sample/models/garments.h"
#include "sample/models/models.h"
#include "sample/models/sheet.h"

#include <fmt/core.h>

namespace lumbrix::sample {
namespace {

using namespace garment;

// The shapes are built first and then put on the sheet, which gives each its patch and paint.
Mesh Helm(Sheet& sheet)
{
    const Mesh dome = Tube(
        {{{0, 0, 0.215f}, 0, 0}, {{-0.005f, 0, 0.12f}, 0.18f, 0.195f}, {{0, 0, 0}, 0.212f, 0.218f}},
        {.sides = 20, .steps = 4});
    const Mesh plume = Tube({{{0.02f, 0, 0.2f}, 0.018f, 0.018f},
                             {{-0.04f, 0, 0.31f}, 0.04f, 0.05f},
                             {{-0.2f, 0, 0.3f}, 0.05f, 0.07f},
                             {{-0.34f, 0, 0.1f}, 0.001f, 0.001f}},
                            {.steps = 4});
    Mesh wing;
    for (const float fan : {0, 1, 2}) {
        // The three feathers spring from one base and fan out, from steep at 0 to nearly flat and
        // far back at 2. Their middle is pushed 0.02 to the side, which bends them.
        const Vector3 base{0.03f, 0.2f, 0.02f},
            out{-0.08f - 0.06f * fan, 0.1f, 0.22f - 0.07f * fan};
        wing += Horn(base, base + out * 0.55f + AxisY * 0.02f, base + out, 0.042f);
    }
    Mesh helm = sheet.add(dome, 64, 64, Metal(Steel));
    helm += sheet.add(plume, 64, 64, Wood(Rgb(0xD03A34)));
    helm += sheet.add(Torus({}, 0.215f, 0.02f, 20), 64, 32, Metal(Gold));
    // The wing goes on the sheet once, before it is paired, so both sides share one patch. The
    // tilt comes last and turns all the parts together.
    return (helm + Paired(sheet.add(wing, 32, 32, Lengthwise(Gold, Rgb(0xFFFFFF)))))
        .turned(AxisY, -8);
}

Mesh Hat(Sheet& sheet)
{
    const Mesh cone = Tube({{{-0.24f, 0.06f, 0.47f}, 0.001f, 0.001f},
                            {{-0.09f, 0.02f, 0.43f}, 0.055f, 0.055f},
                            {{-0.01f, 0, 0.24f}, 0.135f, 0.135f},
                            {{0, 0, 0.1f}, 0.19f, 0.195f},
                            {{0, 0, 0.01f}, 0.212f, 0.217f}},
                           {.sides = 18});
    // The inner edge, at 0.2, lies within the foot of the cone, which is 0.212 wide, so no gap
    // opens. The square of uv.y keeps the brim flat there and lets it wave three times at the rim,
    // between heights of 0.033 and -0.023.
    const Mesh brim = Surface(24, 3, [](Vector2 uv) {
        const float around = uv.x * 2 * Pi, reach = Mix(0.2f, 0.39f, uv.y);
        return MeshVertex{{reach * std::cos(around), reach * std::sin(around),
                           0.015f + uv.y * uv.y * (0.028f * std::cos(3 * around) - 0.01f)}};
    });
    Mesh hat = sheet.add(cone, 128, 128, [](const MeshVertex& point) {
        // The stars follow the position in space rather than the uv, so they do not shrink towards
        // the tip of the cone.
        const float star = Within(SpotDistance(point.position * 15), 0.24f, 0.04f);
        return Mix(Mix(MagePurple, Gold, star), Rgb(0xE07838),
                   Within(point.position.z, 0.085f, 0.004f));
    });
    // The brim is a single sheet that is also seen from below, hence both sides.
    hat += DoubleSided(sheet.add(brim, 32, 32, [](const MeshVertex& point) {
        return Mix(MagePurple, Gold, Step(0.86f, 0.9f, point.uv.y));
    }));
    return hat.turned(AxisY, -12);
}

/// The left one: three shells, each below the last, with a rim of `trim`.
Mesh Pauldron(Sheet& sheet, Colour trim)
{
    const Mesh dome = Tube({{{0, 0, 0.085f}, 0, 0},
                            {{0, 0, 0.045f}, 0.095f, 0.105f},
                            {{0, 0, -0.02f}, 0.115f, 0.125f}},
                           {.sides = 16});
    // One shell is painted and then used three times, so all the layers show the same patch.
    // `trim` is caught by value because the paint may be kept after this call.
    const Mesh shell = sheet.add(dome, 64, 64, [trim](const MeshVertex& point) {
        return Metal(point.position.z < 0.002f ? trim : Steel)(point);
    });
    Mesh pauldron;
    for (const float layer : {0, 1, 2}) {
        // The sizes are 1, 0.85 and 0.7 and the tilts -25, -37 and -49 degrees. Scaling and
        // turning come before the move, as both work around the origin.
        const float size = 1 - 0.15f * layer;
        pauldron += shell.scaled({size, size, size})
                        .turned(AxisX, -25 - 12 * layer)
                        .moved({0, 0.015f + 0.026f * layer, 0.015f - 0.048f * layer});
    }
    return pauldron;
}

/// Its mouth is at the origin, the arrows stand out towards -x.
Mesh Quiver(Sheet& sheet)
{
    const Mesh bag = Tube(
        {{{0.02f, 0, 0}, 0.05f, 0.07f}, {{0.5f, 0, 0}, 0.042f, 0.052f}, {{0.56f, 0, 0}, 0, 0}});
    // The cosine peaks every 0.224 along the bag, which sets golden bands near 0.03, 0.25 and
    // 0.48.
    Mesh quiver = sheet.add(bag, 32, 128, [](const MeshVertex& point) {
        return Mix(Wood(Leather)(point), Gold,
                   Step(0.85f, 0.92f, std::cos((point.position.x - 0.03f) * 28)));
    });
    const Mesh shaft = Tube({{{-0.22f, 0, 0}, 0.007f, 0.007f}, {{0.2f, 0, 0}, 0.007f, 0.007f}},
                            {.sides = 5, .steps = 1});
    // The feathers sit near the -x end of the shaft, the one that stands out of the bag. The
    // finished arrow is copied, so the three share their patches.
    Mesh arrow = sheet.add(shaft, 16, 16, Plain(Rgb(0xD6B878)));
    arrow += sheet.add(Ellipsoid({-0.16f, 0, 0}, {0.06f, 0.008f, 0.026f}, 8), 16, 16,
                       Plain(Rgb(0xD03A34)));
    // The square of `fan` sinks both outer arrows 0.03 deeper than the middle one, while `fan`
    // itself tilts and shifts them to opposite sides.
    for (const float fan : {-1, 0, 1})
        quiver += arrow.turned(AxisX, 50 * fan)
                      .turned(AxisY, 7 * fan)
                      .moved({0.03f * fan * fan, 0, 0.022f * fan});
    return quiver;
}

/// It faces -y.
Mesh Shield(Sheet& sheet)
{
    constexpr float Radius = 0.3f;
    // The ellipsoid is thin along z; the quarter turn lays that axis along y. This has to happen
    // before the board is painted, since the paint reads positions and normals as they are on the
    // finished shield.
    const Mesh board =
        Ellipsoid({}, {Radius, Radius, 0.045f}, 24).turned(AxisX, 90).moved(AxisY * -0.03f);
    Mesh shield = sheet.add(board, 256, 96, [](const MeshVertex& point) {
        const Vector2 at{point.position.x, point.position.z};
        // Dark seams appear where the sine passes 0, about every 0.105 across, and so divide the
        // board into upright planks.
        const float plank = 0.88f + 0.16f * Step(0, 0.15f, std::abs(std::sin(at.x * 30)));
        // Normals towards +y belong to the back, which is bare leather; the sun is only on the
        // face.
        return Shade(point.normal.y > 0 ? Leather : Mix(WardenBlue, Gold, Sun(at, 0.24f)), plank);
    });
    shield += sheet.add(Torus({}, Radius, 0.02f, 24).turned(AxisX, 90).moved(AxisY * -0.03f), 64,
                        32, Metal(Steel));
    return shield +
           sheet.add(Ellipsoid({0, -0.07f, 0}, {0.07f, 0.045f, 0.07f}), 32, 32, Metal(Steel));
}

// The border follows the two sides and the lower edge; the top, at uv.y = 0, has none. The folds
// also grow with uv.y, from nothing at the shoulders. Border and sun may be added because they
// never overlap: the sun spans 0.22 to 0.78 across, and the border ends by about 0.08.
Colour Cloak(Vector2 uv)
{
    const float inside = std::min({uv.x, 1 - uv.x, (1 - uv.y) * 1.8f});
    const Colour cloth = Shade(WardenBlue, 0.95f + 0.14f * uv.y * std::cos(uv.x * 8 * Pi));
    return Mix(cloth, Gold,
               Within(inside, 0.07f, 0.008f) + Sun({uv.x - 0.5f, (uv.y - 0.36f) * 2.2f}, 0.28f));
}

using Shape = Mesh (*)(Sheet&);

// The patches of each shape have to fit in here. The shield's board takes the full width and 96 of
// the height, which leaves a strip of 32 for its rim and boss.
constexpr int SkinWidth = 256, SkinHeight = 128;

std::string PieceName(std::string_view folder, std::string_view name)
{
    return fmt::format("Item\\ObjectComponents\\{}\\{}", folder, name);
}

/// One skin for all the models that `shape` is saved as; a name that ends in "_R" is mirrored.
void AddPiece(Game& game, std::string_view folder, std::string_view name, Shape shape,
              std::initializer_list<std::string> suffixes = {""})
{
    // The shape fills the sheet while it builds its mesh, so it has to run before the sheet is
    // painted. It runs once, however many models are saved.
    Sheet sheet(SkinWidth, SkinHeight);
    const Mesh mesh = shape(sheet);
    const std::string base = PieceName(folder, name);
    for (const std::string& suffix : suffixes) {
        // The model states the type of its texture and names no file; the skin is stored beside it
        // under the name without a suffix. The pauldron thus yields two models, "_L" and "_R", and
        // one skin.
        M2 model{.textures = {{.type = TextureType::Cape}}};
        model.add(suffix == "_R" ? mesh.mirrored() : mesh);
        game.addFiles(BuildM2(base + suffix + ".m2", model));
    }
    AddSkin(game, base, name, sheet.paint());
}

/// A second skin for the models of `shape`, which lays its patches out as the first one did.
void AddOtherSkin(Game& game, std::string_view folder, std::string_view skin, Shape shape)
{
    Sheet sheet(SkinWidth, SkinHeight);
    // Called for what it puts on the sheet; the mesh is dropped. The shape must add patches of the
    // same sizes in the same order as the one that made the models, or the skin will not fit them.
    shape(sheet);
    AddSkin(game, PieceName(folder, skin), skin, sheet.paint());
}

} // namespace

// Head pieces are saved for both "M" and "F" of the race from one and the same mesh, the shoulder
// as a mirrored pair, and the rest as single models.
void AddGear(Game& game)
{
    const std::string race = std::string("_") + RaceShortName;
    AddPiece(game, "Head", gear::Helm, Helm, {race + "M", race + "F"});
    AddPiece(game, "Head", gear::Hat, Hat, {race + "M", race + "F"});
    // The right pauldron has a rim of its own, so that the two skins cannot pass for each other.
    AddPiece(game, "Shoulder", gear::Pauldron, [](Sheet& sheet) { return Pauldron(sheet, Gold); },
             {"_L", "_R"});
    // Only the colour of the rim differs from the shape above, so the patches match. Shape is a
    // plain function pointer, which is why these lambdas capture nothing and spell out the colour.
    AddOtherSkin(game, "Shoulder", gear::RightPauldron,
                 [](Sheet& sheet) { return Pauldron(sheet, WardenBlue); });
    AddPiece(game, "Quiver", gear::Quiver, Quiver);
    AddPiece(game, "Shield", gear::Shield, Shield);
    // The cloak gets a skin alone and no model is built for it here.
    AddSkin(game, "Item\\ObjectComponents\\Cape\\", gear::Cloak, Paint(128, 256, Cloak));
}

} // namespace lumbrix::sample
