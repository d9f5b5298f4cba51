/*
 * Builds a hall with a tower as one world object in two groups, the outside with its yard and the
 * room within. Pieces are laid out and textured in the hall's own axes, and `OnSite` then brings
 * the finished lists to their place. Props, lights and the flames behind the room's vertex colours
 * take the same step, so hall coordinates must pass through `OnSite` once. `AddWaystation` ties
 * pieces to materials, and groups and sets to doodads, by index, then hands the files to the game.
 */
#include "sample/paint.h"
#include "sample/places.h"
#include "sample/waystation_props.h"

namespace lumbrix::sample {
namespace {

using namespace waystation;

// The hall is drawn up with its open front towards +x and its floor at z = 0.
constexpr float Front = 11, Back = -11, Left = -27, Right = 15;
constexpr float Middle = (Left + Right) / 2;
constexpr float Eaves = 19, Ridge = 33;
constexpr float Thickness = 2;
constexpr Vector3 Tower{2, 23, 0};
constexpr float TowerRadius = 8, TowerHeight = 38;
/// The units that one repeat of a texture covers.
constexpr float Repeat = 12;

constexpr Vector3 Braziers[] = {{-3, Left + 7, 0}, {-3, Right - 10, 0}};
constexpr float PropScale = 4.5f;
// The brazier model's fire spans heights 1.2 to 2.3, so 1.7 lies within it; scaled like the props,
// that is 7.65 above the floor.
constexpr Vector3 FlameAboveFloor{0, 0, 1.7f * PropScale};
constexpr WMOColour Firelight{.b = 140, .g = 205, .r = 255};

// The default view looks at the origin along -x. The site lies lower and askew, to show its depth.
constexpr float SiteTurn = 20;
constexpr Vector3 SiteOffset{0, 0, -19};

Vector3 OnSite(Vector3 point)
{
    return Rotated(point, Turn(AxisZ, SiteTurn)) + SiteOffset;
}

// Works on its own copy of the list. Texture coordinates are left alone, so `Projected` has to run
// before this, while faces still follow the axes.
std::vector<WmoPiece> OnSite(std::vector<WmoPiece> pieces)
{
    for (WmoPiece& piece : pieces)
        piece.mesh = piece.mesh.turned(AxisZ, SiteTurn).moved(SiteOffset);
    return pieces;
}

/// Lays the texture flat on each face, at one size everywhere.
Mesh Projected(const Mesh& mesh)
{
    return mesh.changed([](MeshVertex& v) {
        const Vector3 p = v.position / Repeat;
        const bool level = std::abs(v.normal.z) > 0.5f;
        // Walls use their height as v, negated so that it grows downwards; level faces use x. On a
        // front face, y = 6 and z = 12 give (0.5, -1), which relies on the texture repeating.
        v.uv = {std::abs(v.normal.y) > 0.5f ? p.x : p.y, level ? p.x : -p.z};
    });
}

/// Adds a box of stone, whose front is in the sun and whose other faces are not.
void AddMasonry(std::vector<WmoPiece>& pieces, Vector3 min, Vector3 max)
{
    // The sunny quad stands slightly before the box, since two faces in one plane would flicker.
    const float x = max.x + 0.05f;
    pieces.push_back({Projected(Box(min, max)), ShadedStone});
    pieces.push_back({Projected(Quad({x, min.y, max.z}, {x, max.y, max.z}, {x, max.y, min.z},
                                     {x, min.y, min.z})),
                      SunnyStone});
}

/// A surface of revolution about the z axis between two rings, each a radius and a height.
Mesh Round(Vector2 top, Vector2 bottom)
{
    return Surface(24, 4, [&](Vector2 uv) {
        const Vector2 ring = Mix(top, bottom, uv.y);
        // The angle runs from -180 to 180 degrees, which puts the texture's seam at the back and u
        // = 0.5 towards +x.
        const float angle = 2 * Pi * (uv.x - 0.5f);
        return MeshVertex{{ring.x * std::cos(angle), ring.x * std::sin(angle), ring.y}};
    });
}

void AddHall(std::vector<WmoPiece>& pieces)
{
    AddMasonry(pieces, {Back - Thickness, Left - Thickness, -2}, {Front, Left, Eaves});
    AddMasonry(pieces, {Back - Thickness, Right, -2}, {Front, Right + Thickness, Eaves});
    AddMasonry(pieces, {Back - Thickness, Left, -2}, {Back, Right, Eaves});
    AddMasonry(pieces, {Back, Left, -2}, {Front + 1, Right, 0});
    AddMasonry(pieces, {Front + 1, Middle - 9, -2}, {Front + 4, Middle + 9, -1});

    const float west = Left - Thickness, east = Right + Thickness;
    // Both upper corners are the ridge, so the quad is really a triangle. Swapping `from` and `to`
    // reverses the winding, which turns the rear gable backwards.
    const auto gable = [&](float x, float from, float to) {
        return Projected(
            Quad({x, Middle, Ridge}, {x, Middle, Ridge}, {x, to, Eaves}, {x, from, Eaves}));
    };
    pieces.push_back({gable(Front, west, east), SunnyStone});
    pieces.push_back({gable(Back - Thickness, east, west), ShadedStone});
    pieces.push_back(
        {Box({Front - 1.5f, west, Eaves - 1.5f}, {Front + 0.6f, east, Eaves + 0.5f}), Timber});
    pieces.push_back({Quad(4.5f, 8).moved({Front + 0.1f, Middle, Eaves + 6}), Window});

    const float front = Front + 2.5f, back = Back - 4, low = Eaves - 1.5f, high = Ridge + 0.8f;
    for (const float edge : {west - 3.5f, east + 3.5f}) {
        // The second slope mirrors the first with the same corner order, so one faces up and the
        // other down. The roof material must stay two-sided for both to show.
        const Vector3 top{front, Middle, high}, bottom{front, edge, low};
        pieces.push_back(
            {Quad({back, Middle, high}, top, bottom, {back, edge, low}).tiled(2, 2), SunnyRoof});
        pieces.push_back(
            {Tube({{top, 0.8f, 0.8f}, {bottom, 0.8f, 0.8f}}, {.sides = 6, .side = AxisX}), Timber});
    }
    for (const float y : {Left + 4, Right - 4})
        pieces.push_back({Quad(4, 9).moved({Front + 0.8f, y, Eaves - 5}), Banner});
}

void AddTower(std::vector<WmoPiece>& pieces)
{
    const Mesh wall = Round({TowerRadius, TowerHeight}, {TowerRadius, -2});
    const Mesh roof = Round({0, TowerHeight + 17}, {TowerRadius + 2.5f, TowerHeight - 1});
    pieces.push_back({wall.tiled(1, 3).moved(Tower), TowerStone});
    pieces.push_back({roof.moved(Tower), TowerRoof});
    for (const auto& [degrees, z] : {Vector2{-65, 31}, {-20, 31}, {25, 31}, {-20, 15}}) {
        // The window is made on the +x side and turned while the tower's axis is still the origin;
        // turned after the move, it would swing about the hall's origin instead.
        const Mesh window = Quad(3, 6).moved({TowerRadius + 0.1f, 0, z});
        pieces.push_back({window.turned(AxisZ, degrees).moved(Tower), Window});
    }
}

std::vector<WmoPiece> Outside()
{
    constexpr float YardRadius = 40;
    const Mesh yard = Round({0, -1.9f}, {YardRadius, -2}).changed([](MeshVertex& v) {
        // One texture spans the yard's 80 units, so the paved strip painted around u = 0.44 runs
        // along x at y = -4.8, near the hall's middle at -6.
        v.uv = Vector2{v.position.y, v.position.x} * (0.5f / YardRadius) + Vector2{0.5f, 0.5f};
    });
    const Mesh bank = Round({YardRadius, -2}, {YardRadius - 2, -4.5f}).tiled(16, 0.25f);
    std::vector<WmoPiece> pieces{{yard, Yard}, {bank, ShadedStone}};
    AddHall(pieces);
    AddTower(pieces);
    return OnSite(pieces);
}

std::vector<WmoPiece> Room()
{
    // Fine enough for the vertex colours to show pools of light.
    const auto sheet = [](Vector3 topLeft, Vector3 across, Vector3 down) {
        return Projected(Surface(
            14, 8, [&](Vector2 uv) { return MeshVertex{topLeft + across * uv.x + down * uv.y}; }));
    };
    // Just inside the masonry.
    constexpr float Gap = 0.1f;
    const Vector3 corner{Back + Gap, Left + Gap, Eaves};
    const Vector3 deep{Front - Back - Gap, 0, 0}, wide{0, Right - Left - 2 * Gap, 0};
    const Vector3 down{0, 0, Gap - Eaves};

    Mesh posts;
    for (const float y : {Left + 1, Middle - 7, Middle + 7, Right - 1})
        posts += Box({Back, y - 0.8f, 0}, {Back + 1, y + 0.8f, Eaves});
    // The starting corners and signs give the sheets the same winding as seen from within the
    // room, so they face inwards. The open front gets none.
    const Mesh walls = sheet(corner, wide, down) + sheet(corner + deep, -deep, down) +
                       sheet(corner + wide, deep, down);
    return OnSite({{walls, Plaster},
                   {sheet(corner + down, wide, deep) + sheet(corner + deep, wide, -deep), Boards},
                   {posts, Timber},
                   {Quad(7, 12).moved({Back + 0.3f, Middle, Eaves - 7}), Banner}});
}

WMOColour RoomLight(const MeshVertex& vertex)
{
    // The vertices are already on the site, so the flames are brought there too. At a squared
    // distance of 110, about 10.5 units, a flame adds 0.5, which alone mixes in 0.575 of the
    // firelight.
    float glow = 0;
    for (const Vector3 brazier : Braziers)
        glow +=
            1 / (1 + (OnSite(brazier + FlameAboveFloor) - vertex.position).lengthSquared() / 110);
    // Close to a flame the scaled glow exceeds 1. The limit keeps the mix from passing `Firelight`
    // and the range of a byte.
    const Colour light =
        Mix(Rgb(0x2C2838), Firelight.unpacked(), std::min(glow * 1.15f, 1.f)) * 255;
    const auto byte = [](float value) { return static_cast<std::uint8_t>(value); };
    return {byte(light.z), byte(light.y), byte(light.x)};
}

WmoDoodad Prop(const char* model, Vector3 position, float degrees = 0)
{
    return {model, OnSite(position), Turn(AxisZ, SiteTurn + degrees), PropScale, Firelight};
}

} // namespace

void AddWaystation(Game& game)
{
    Wmo wmo{.materials = AddMaterials(game)};
    // The list that ends each group holds indices into `doodads`, and each set is a first index
    // and a count: 0 to 1, then 2 to 6. A prop inserted in between shifts both.
    wmo.groups = {{Outside(), "Outside", "Hall and tower", false, nullptr, {5, 6}},
                  {Room(), "Hall", "", true, RoomLight, {0, 1, 2, 3, 4}}};
    wmo.doodads = {Prop(BrazierModel, Braziers[0]),
                   Prop(BrazierModel, Braziers[1]),
                   Prop(TableModel, {3, Middle - 1, 0}, 8),
                   Prop(BarrelModel, {-7, Middle - 4, 0}),
                   Prop(BarrelModel, {5, Right - 4, 0}),
                   Prop(BarrelModel, {Front + 5, Left + 2, -2}),
                   Prop(BarrelModel, {Front + 7, Left + 6.5f, -2})};
    wmo.doodadSets = {{"Set_$DefaultGlobal", 0, 2}, {"Feast", 2, 5}};
    // The shift of 8 towards the open front is added before `OnSite`, so it turns with the hall.
    for (const Vector3 brazier : Braziers)
        wmo.lights.push_back({.useAttenuation = 1,
                              .colour = Firelight,
                              .position = OnSite(brazier + FlameAboveFloor + AxisX * 8),
                              .intensity = 1,
                              .attenuationStart = 6,
                              .attenuationEnd = 30});
    game.addFiles(BuildWmo(WaystationFile, wmo));
    AddProps(game);
}

} // namespace lumbrix::sample
