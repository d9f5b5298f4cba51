/*
 * Paints the textures from functions that give a colour for each texture coordinate, and shapes
 * the props from simple solids. `AddTexture` stores an image in the game and returns its file
 * name, which is what materials and models keep. `AddMaterials` does this for the building and
 * returns the list that its pieces index, while `AddProps` paints the props' own textures first,
 * as the models need their names.
 */
#include "sample/waystation_props.h"

#include "sample/blp_builder.h"
#include "sample/m2_builder.h"
#include "sample/paint.h"

namespace lumbrix::sample::waystation {
namespace {

constexpr int TextureSide = 64;

/// Rows of blocks, each row shifted by half a block, with dark joints.
Colour Blocks(Vector2 uv, int across, int down, Colour dull, Colour bright)
{
    // Every second row is shifted, so `down` has to be even, or two unshifted rows would meet
    // where the texture repeats.
    const int row = static_cast<int>(uv.y * down);
    const float along = uv.x * across + row % 2 * 0.5f;
    const int column = static_cast<int>(along);
    // Measures from the left and upper edges only, so two neighbours share one joint. The distance
    // is in texture units, which makes a joint 1/64 of the texture whatever its width in pixels.
    const float joint = std::min((along - column) / across, (uv.y * down - row) / down);
    // In shifted rows the last half block runs past `across`, and the modulo gives it the tone of
    // the half block at the left edge. With 3 across, u = 0.9 lies at 3.2 in row 1, so column 3 is
    // toned as column 0.
    const float tone = Hash(column % across, row) * 0.7f + TileNoise(uv, 16) * 0.3f;
    return Shade(Mix(dull, bright, tone), joint < 1.f / TextureSide ? 0.66f : 1);
}

Colour Stone(Vector2 uv, int across = 3)
{
    // A repeat covers 12 units on the hall, so a block there is 4 wide and 2 high. The tower's 12
    // blocks share a girth of about 50, which comes close to that.
    return Blocks(uv, across, 6, Rgb(0xD8C8AC), Rgb(0xFFF6E0));
}

Colour Tiles(Vector2 uv, int across, Colour dull, Colour bright)
{
    constexpr int Rows = 8;
    // Each row brightens from 0.75 at its upper edge to 1 at its lower one, so the courses seem to
    // overlap.
    return Shade(Blocks(uv, across, Rows, dull, bright),
                 0.75f + 0.25f * std::fmod(uv.y * Rows, 1.f));
}

/// The sun on something round whose texture goes once about it.
Colour Rounded(Colour colour, Vector2 uv)
{
    // Brightest at u = 0.42, about 29 degrees off the front of a `Round` surface, and down to 0.48
    // on the far side. One whole cosine wave meets itself at the seam.
    return Shade(colour, 0.74f + 0.26f * std::cos(2 * Pi * (uv.x - 0.42f)));
}

Colour Wood(Vector2 uv)
{
    return Blocks(uv, 1, 4, Rgb(0xA06C3C), Rgb(0xDCA868));
}

Colour YardAt(Vector2 uv)
{
    const float fray = TileNoise(uv, 24, 2);
    const Colour grass = Mix(Rgb(0x68A840), Rgb(0xB0DC6C), fray);
    const bool paved = std::abs(uv.x - 0.44f) < 0.12f + fray * 0.04f;
    return paved ? Blocks(uv, 16, 16, Rgb(0xB0A898), Rgb(0xE8E0D0)) : grass;
}

// These two are clear at the top and the bottom, where a repeating texture meets itself.

Colour WindowAt(Vector2 uv)
{
    // Here v counts double, as the panes are about twice as high as wide. Above v = 0.3 the
    // outline is a half circle of radius 0.5, below it the sides are straight. At (0.5, 0.02) the
    // distance is 0.5 - 0.56 = -0.06, so that point is outside and clear.
    const float fromAxis = std::abs(uv.x - 0.5f);
    const float fromEdge =
        std::min(0.5f - std::hypot(fromAxis, std::max(0.f, 0.6f - uv.y * 2)), 1.94f - 2 * uv.y);
    if (fromEdge < 0.1f || fromAxis < 0.04f || std::abs(uv.y - 0.55f) < 0.02f)
        return Rgb(0x4A3420, fromEdge < 0 ? 0 : 1);
    return Mix(Rgb(0xFFF0A0), Rgb(0xFFA838), uv.y);
}

Colour BannerAt(Vector2 uv)
{
    const float fromAxis = std::abs(uv.x - 0.5f);
    // The hem lies at v = 0.8 in the middle and at 1 on the sides, which cuts a notch between two
    // points.
    const float aboveHem = 0.8f + fromAxis * 0.4f - uv.y;
    const bool gold =
        aboveHem < 0.04f || fromAxis > 0.42f || fromAxis + 2.4f * std::abs(uv.y - 0.38f) < 0.3f;
    return Rgb(gold ? 0xFFD860 : 0x3060D8, aboveHem < 0 || uv.y < 0.03f ? 0 : 1);
}

/// Paints a texture of the waystation and returns its name.
std::string AddTexture(Game& game, std::string_view name,
                       const std::function<Colour(Vector2)>& colourAt, int width = TextureSide)
{
    std::string file = "World\\wmo\\Waystation\\" + std::string(name) + ".blp";
    // The window and the banner need a format that keeps alpha.
    game.addFile(file, BuildBlp(Paint(width, TextureSide, colourAt), BlpKind::Dxt5));
    return file;
}

M2 Brazier(const std::string& iron, const std::string& fire)
{
    M2 model{.textures = {{iron}, {fire}}};
    model.add(Tube({{{0, 0, 1.3f}, 0.5f, 0.5f},
                    {{0, 0, 1.05f}, 0.3f, 0.3f},
                    {{0, 0, 0.85f}, 0.08f, 0.08f},
                    {{0, 0, 0.2f}, 0.08f, 0.08f},
                    {{0, 0, 0}, 0.36f, 0.36f}}));
    // The fire starts at 1.2, below the bowl's rim at 1.3, so no gap shows. It is unlit to keep
    // its full brightness in dark surroundings.
    model.add(Tube({{{0, 0.06f, 2.3f}, 0.01f, 0.01f},
                    {{0, -0.04f, 1.9f}, 0.14f, 0.14f},
                    {{0, 0, 1.5f}, 0.36f, 0.36f},
                    {{0, 0, 1.2f}, 0.3f, 0.3f}}),
              {.texture = 1, .flags = ModelRenderFlags::Unlit});
    return model;
}

M2 Barrel(const std::string& staves)
{
    M2 model{.textures = {{staves}}};
    model.add(Tube({{{0, 0, 1.2f}, 0.38f, 0.38f},
                    {{0, 0, 0.6f}, 0.48f, 0.48f},
                    {{0, 0, 0}, 0.38f, 0.38f}}) +
              Ellipsoid({0, 0, 1.18f}, {0.38f, 0.38f, 0.03f}));
    return model;
}

M2 Table(const std::string& wood, const std::string& fire)
{
    M2 model{.textures = {{wood}, {fire}}};
    Mesh frame = Box({-0.6f, -1.5f, 0.9f}, {0.6f, 1.5f, 1.05f});
    Mesh loaves;
    for (const float y : {-1.1f, 1.1f})
        frame += Box({-0.45f, y - 0.1f, 0}, {0.45f, y + 0.1f, 0.9f});
    // The loaves reach down to 0.99 and so sink a little into the table top, which ends at 1.05.
    for (const float y : {-0.9f, 0.f, 0.9f})
        loaves += Ellipsoid({0, y, 1.15f}, {0.2f, 0.3f, 0.16f}, 8);
    model.add(frame);
    model.add(loaves, {.texture = 1});
    return model;
}

} // namespace

std::vector<WmoMaterial> AddMaterials(Game& game)
{
    using Record = WMOMaterialRecord;
    constexpr std::uint32_t AlphaTested = 1;
    constexpr int Wide = 4 * TextureSide;
    const auto add = [&](auto... arguments) { return AddTexture(game, arguments...); };
    // An entry's place is its material index, so a new one needs the same place in `Material`.
    return {
        {add("Stone", [](Vector2 uv) { return Stone(uv); })},
        {add("Stone_Shade", [](Vector2 uv) { return Shade(Stone(uv), 0.62f); })},
        {add(
            "Stone_Tower", [](Vector2 uv) { return Rounded(Stone(uv, 12), uv); }, Wide)},
        {add("Roof", [](Vector2 uv) { return Tiles(uv, 8, Rgb(0xD85838), Rgb(0xFF9060)); }),
         Record::TwoSided},
        {add(
             "Roof_Tower",
             [](Vector2 uv) { return Rounded(Tiles(uv, 20, Rgb(0x4878C0), Rgb(0x78B0F0)), uv); },
             Wide),
         Record::TwoSided},
        {add("Yard", YardAt, Wide)},
        {add("Timber",
             [](Vector2 uv) { return Mix(Rgb(0x6C4424), Rgb(0x946438), TileNoise(uv, 6, 2)); })},
        {add("Window", WindowAt), Record::Glowing | Record::CutOut, AlphaTested},
        {add("Banner", BannerAt), Record::TwoSided | Record::CutOut, AlphaTested},
        {add("Boards", Wood)},
        {add("Plaster",
             [](Vector2 uv) { return Mix(Rgb(0xE4D8C0), Rgb(0xFFF8E8), TileNoise(uv, 5, 3)); })},
    };
}

void AddProps(Game& game)
{
    const std::string iron = AddTexture(game, "Iron", [](Vector2) { return Rgb(0x585460); });
    const std::string wood = AddTexture(game, "Oak", Wood);
    const std::string fire = AddTexture(game, "Fire", [](Vector2 uv) {
        return Gradient({Rgb(0xF04810), Rgb(0xFFA020), Rgb(0xFFF0A0)}, uv.y);
    });
    const std::string staves = AddTexture(game, "Staves", [](Vector2 uv) {
        const bool hoop = std::abs(std::abs(uv.y - 0.5f) - 0.28f) < 0.04f;
        // Swapping u and v turns the rows of blocks into twelve upright staves.
        return hoop ? Rgb(0x606068) : Blocks({uv.y, uv.x}, 1, 12, Rgb(0xC08848), Rgb(0xF0C078));
    });
    game.addFiles(BuildM2(BrazierModel, Brazier(iron, fire)));
    game.addFiles(BuildM2(BarrelModel, Barrel(staves)));
    game.addFiles(BuildM2(TableModel, Table(wood, fire)));
}

} // namespace lumbrix::sample::waystation
