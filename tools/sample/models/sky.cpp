// A summer sky: a dome, with a ring of drifting clouds and one of hills inside it.

#include "platform/archive_name.h"
#include "sample/models/models.h"
#include "sample/paint.h"
#include "scene/sky_boxes.h"

namespace lumbrix::sample {
namespace {

constexpr Colour Haze = Rgb(0xFCEBD0), Meadow = Rgb(0x6FA552);

Colour Dome(Vector2 uv)
{
    // The horizon is at v = 0.5. Ground starts a little lower, so a strip of haze lies between the
    // two.
    if (uv.y > 0.53f)
        return Mix(Meadow, Rgb(0x3C7040), Step(0.55f, 0.7f, uv.y));
    return Gradient({Haze, Rgb(0xA9D3F0), Rgb(0x5C9FE0), Rgb(0x3F7BD0)}, (0.5f - uv.y) * 5);
}

Colour Clouds(Vector2 uv)
{
    const auto density = [&](float lift) {
        // The parabola takes up to 0.225 away at the upper and lower edges, so clouds gather in
        // the middle of the band and do not end in a hard cut.
        return TileNoise({uv.x, (uv.y + lift) * 1.3f}, 4, 4) - 0.9f * (uv.y - 0.5f) * (uv.y - 0.5f);
    };
    // Compares the density with that slightly higher up: where it is thinner above, the spot is
    // the top of a cloud and turns white, otherwise it stays in bluish shade.
    const float here = density(0), lit = Step(-0.06f, 0.05f, here - density(-0.03f));
    return WithAlpha(Mix(Rgb(0xD5DCF0), Rgb(0xFFFFFF), lit), 0.95f * Step(0.5f, 0.62f, here));
}

Colour Hills(Vector2 uv)
{
    struct Range {
        float level, height;
        int peaks, octaves;
        Colour crest, foot;
    };
    // Starts clear, so that the dome shows above the ridges. The ranges go from far to near, each
    // covering the foot of the one behind.
    Colour colour = WithAlpha(Haze, 0);
    for (const Range& range : {Range{0.5f, 0.5f, 7, 4, Rgb(0x8FA3CE), Rgb(0xBCCDE0)},
                               {0.66f, 0.3f, 5, 3, Rgb(0x5F9A88), Rgb(0xA9C8A0)},
                               {0.8f, 0.2f, 4, 1, Rgb(0x94C468), Meadow}}) {
        const float ridge =
            range.level - range.height * TileNoise({uv.x, 0}, range.peaks, range.octaves);
        // Positive below the ridge, as v grows downwards; the colour then turns from crest to foot
        // within 0.25.
        const float depth = uv.y - ridge;
        colour = Over(colour, Mix(range.crest, range.foot, Step(0, 0.25f, depth)),
                      Step(-0.008f, 0.008f, depth));
    }
    // Fades out over the lowest 8 percent, so the wall melts into the dome's meadow.
    return WithAlpha(colour, colour.w * Step(1, 0.92f, uv.y));
}

/// A wall around the viewer, on which the texture repeats.
Mesh Band(float radius, float top, float bottom, float repeats)
{
    return Tube({{{0, 0, top}, radius, radius}, {{0, 0, bottom}, radius, radius}},
                {.sides = 48, .steps = 1})
        .insideOut()
        .tiled(repeats, 1)
        .mapped({0, 0.01f, 1, 0.98f});
}

} // namespace

void AddSky(Game& game)
{
    constexpr std::uint32_t Drift = 90'000;
    // Sky must not hide the world, so it writes no depth. The layers are therefore added from the
    // farthest inwards: radius 50, then 42, then 40.
    constexpr std::uint16_t Flags = ModelRenderFlags::Unlit | ModelRenderFlags::NoZWrite;
    const std::string base = FolderOf(SkyModel) + "\\Meadow";
    M2 model{.textures = {{base + "Dome.blp"},
                          {.name = base + "Clouds.blp", .flags = ModelTextureDef::WrapS},
                          {.name = base + "Hills.blp", .flags = ModelTextureDef::WrapS}},
             .globalSequences = {Drift},
             .textureAnimations = {{}}};
    // Moves the clouds by exactly one texture width in 90 seconds; as the texture wraps, the
    // restart cannot be seen.
    model.textureAnimations[0].translation.globalKeys(0, {{0, {}}, {Drift, {1, 0, 0}}});
    model.add(Ellipsoid({}, {50, 50, 50}, 32).insideOut(), {.texture = 0, .flags = Flags});
    model.add(Band(42, 22, 1, 6),
              {.texture = 1, .blend = BlendMode::Alpha, .flags = Flags, .textureAnimation = 0});
    model.add(Band(40, 4, -10, 4), {.texture = 2, .blend = BlendMode::Alpha, .flags = Flags});
    // The sky-box list always offers Outland's, which no table names: it shows the same sky.
    for (const char* name : {SkyModel, OutlandSkyBox})
        game.addFiles(BuildM2(name, model));

    // Four texels across are enough, since Dome depends on v alone.
    AddTexture(game, model.textures[0].name, Paint(4, 256, Dome), BlpKind::Palette);
    AddTexture(game, model.textures[1].name, Paint(256, 128, Clouds));
    AddTexture(game, model.textures[2].name, Paint(512, 128, Hills));
    game.addRow(skyboxdb, {{LightSkyboxDB::ID, 1}, {LightSkyboxDB::Model, TableName(SkyModel)}});
}

} // namespace lumbrix::sample
