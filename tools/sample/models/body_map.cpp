/*
 * Lays the limbs out as strips of one square texture and converts in both directions: painting
 * turns texels into body spots, and `UvOf` turns body spots into texture coordinates. Both use the
 * same strip table, so paint lands at the height where the mesh looks for it. A change to the
 * mapping in `PaintRows` needs its inverse in `UvOf`.
 */
#include "sample/models/body_map.h"

namespace lumbrix::sample {
namespace {

constexpr int Side = 512, Width = Side / 2;

/// The rows of the texture that a limb takes, and the heights that they stand for.
struct Strip {
    int left, top, rows;
    float high, low;
};

/// By `Limb`.
constexpr Strip Strips[] = {{0, 320, 192, 1.92f, 1.54f},
                            {Width, 0, 448, 1.6f, 0.12f},
                            {0, 0, 320, 1.54f, 0.74f},
                            {Width, 448, 64, 0.12f, 0}};

struct RegionRows {
    const char* name;
    Limb limb;
    int top, rows;
};

/// By `Region`.
constexpr RegionRows Regions[] = {
    {"ArmUpper", Limb::Arm, 0, 128},      {"ArmLower", Limb::Arm, 128, 128},
    {"Hand", Limb::Arm, 256, 64},         {"TorsoUpper", Limb::Trunk, 0, 128},
    {"TorsoLower", Limb::Trunk, 128, 64}, {"LegUpper", Limb::Trunk, 192, 128},
    {"LegLower", Limb::Trunk, 320, 128},  {"Foot", Limb::Foot, 448, 64},
    {"FaceUpper", Limb::Head, 320, 64},   {"FaceLower", Limb::Head, 384, 128}};

const Strip& StripOf(Limb limb)
{
    return Strips[static_cast<int>(limb)];
}

Image PaintRows(const RegionRows& region, const BodyPaint& paint, int shrink = 1)
{
    const Strip& strip = StripOf(region.limb);
    return Paint(Width / shrink, region.rows / shrink, [&](Vector2 uv) {
        // Halfway down TorsoLower this is (128 - 0 + 0.5 * 64) / 448 = 0.357 of the trunk's strip,
        // a height of about 1.07.
        const float down = (region.top - strip.top + uv.y * region.rows) / strip.rows;
        return paint({region.limb, region.limb == Limb::Head ? uv.x : uv.x * 2 - 1,
                      Mix(strip.high, strip.low, down)});
    });
}

} // namespace

const char* NameOf(Region region)
{
    return Regions[static_cast<int>(region)].name;
}

Image PaintRegion(Region region, const BodyPaint& paint, int shrink)
{
    return PaintRows(Regions[static_cast<int>(region)], paint, shrink);
}

Image PaintBody(const BodyPaint& paint)
{
    Image image(Side, Side);
    for (const RegionRows& region : Regions) {
        Paste(image, PaintRows(region, paint),
              {static_cast<float>(StripOf(region.limb).left) / Side,
               static_cast<float>(region.top) / Side});
    }
    return image;
}

Vector2 UvOf(const BodySpot& spot)
{
    // Kept inside the strip, so that filtering never reaches another limb's texels.
    const Strip& strip = StripOf(spot.limb);
    // Both halves of the head read the same columns, so -0.5 and 0.5 both give 0.5; on other limbs
    // they give 0.25 and 0.75.
    const float across = spot.limb == Limb::Head ? std::abs(spot.around) : (spot.around + 1) / 2;
    const float row = (strip.high - spot.z) / (strip.high - strip.low) * strip.rows;
    return {(strip.left + Mix(0.5f, Width - 0.5f, across)) / Side,
            (strip.top + std::clamp(row, 1.f, strip.rows - 1.f)) / Side};
}

Mesh OnBody(const Mesh& mesh, Limb limb)
{
    // The mesh's u becomes the direction, with 0.5 as the front, and v gives way to the height.
    // The mesh must therefore already stand at its final height.
    return mesh.changed([&](MeshVertex& v) { v.uv = UvOf({limb, v.uv.x * 2 - 1, v.position.z}); });
}

} // namespace lumbrix::sample
