// A standing torch: an iron basket of coals on a wooden post.

#include "platform/archive_name.h"
#include "sample/models/effects.h"
#include "sample/models/models.h"
#include "sample/models/sheet.h"

namespace lumbrix::sample {
namespace {

constexpr Vector3 Hearth{0, 0, 1.42f};
constexpr Vector3 FireColour{1, 0.6f, 0.25f};

// Lays four pieces on the sheet, each with its own shader, and returns them as one mesh that can
// be drawn in a single pass.
Mesh Stand(Sheet& sheet)
{
    const Mesh post = Tube({{{0, 0, 1.25f}, 0.07f, 0.07f},
                            {{0.01f, 0.01f, 0.9f}, 0.048f, 0.048f},
                            {{-0.01f, 0, 0.5f}, 0.052f, 0.052f},
                            {{0, 0, 0.02f}, 0.07f, 0.07f}});
    const Mesh rib = Tube({{{0.05f, 0, 1.12f}, 0.02f, 0.012f},
                           {{0.15f, 0, 1.25f}, 0.02f, 0.012f},
                           {{0.18f, 0, 1.42f}, 0.02f, 0.012f},
                           {{0.24f, 0, 1.55f}, 0, 0}},
                          {.sides = 6});
    Mesh iron = Torus({0, 0, 1.4f}, 0.175f, 0.018f) + Torus({0, 0, 1.12f}, 0.062f, 0.022f);
    Mesh stones;
    for (int i = 0; i < 6; ++i) {
        // The ribs are turned by an extra 30 degrees, which puts them halfway between the stones
        // at the foot.
        iron += rib.turned(AxisZ, 60.f * i + 30);
        const float size = 0.09f + 0.05f * Hash(i);
        // The centre is lower than the vertical radius, so a stone sinks into the ground by a
        // fifth of its size and never seems to float.
        stones += Ellipsoid({0.14f, 0, size * 0.5f}, {size, size * 0.9f, size * 0.7f}, 10)
                      .turned(AxisZ, 60.f * i);
    }
    Mesh cord;
    // The rings are 0.03 apart and 0.032 thick, so they touch like a wound cord.
    for (const float z : {0.72f, 0.75f, 0.78f, 0.81f})
        cord += Torus({0.005f, 0.005f, z}, 0.053f, 0.016f, 12);

    Mesh stand = sheet.add(post, 64, 128, Wood(Rgb(0x8A5A32)));
    stand += sheet.add(stones, 64, 64, [](const MeshVertex& point) {
        const float mottle = Noise(point.position * 30);
        // Moss grows where a stone faces up, with the mottling to break its edge.
        return Mix(Shade(Rgb(0x8E9096), 0.8f + 0.35f * mottle), Rgb(0x6E9440),
                   Step(1.1f, 1.4f, point.normal.z + mottle));
    });
    stand += sheet.add(iron, 32, 32, Metal(Rgb(0x4A4650)));
    return stand + sheet.add(cord, 32, 32, Plain(Rgb(0xD6B878)));
}

Mesh Coals(Sheet& sheet)
{
    const Mesh heap = Ellipsoid({0, 0, 1.34f}, {0.15f, 0.15f, 0.13f});
    return sheet.add(heap, 64, 64, [](const MeshVertex& point) {
        // Veins along the middle value of the noise: 0.5 gives 1, while 0.25 and 0.75 give 0. With
        // the share of the normal, the top of the heap glows the most.
        const float crack = 1 - 4 * std::abs(Noise(point.position * 24) - 0.5f);
        return Gradient({Rgb(0x24120E), Rgb(0x6A1A0C), Rgb(0xF0601A), Rgb(0xFFD060)},
                        crack * 0.7f + point.normal.z * 0.4f);
    });
}

Track<float> Flicker(float low, float high)
{
    std::vector<Key<float>> keys;
    // The eleventh key repeats the first value through the remainder, and falls on 1100, the
    // length of the global clock in AddTorch. Both must change together, or the loop would jump.
    for (std::uint32_t step = 0; step <= 10; ++step)
        keys.push_back({step * 110, Mix(low, high, Hash(static_cast<int>(step % 10)))});
    return Track<float>().globalKeys(0, keys);
}

} // namespace

void AddTorch(Game& game)
{
    // These enumerators are indices into the model's textures and bones, so they must keep the
    // order of the lists below.
    enum Texture { Own, Fire, Halo, Spark };
    enum Joint { Post, Facing };
    const std::string texture = WithoutExtension(TorchModel) + ".blp";
    const Vector3 heart = Hearth + AxisZ * 0.16f;
    M2 model{.version = M2::LongParticleVersion,
             .textures = {{texture}, {FlameTexture}, {GlowTexture}, {SparkTexture}},
             .globalSequences = {1100},
             .bones = {{}, {.parent = Post, .pivot = heart, .billboard = true}},
             .colors = {{FireColour, Flicker(0.4f, 0.6f)}},
             .lights = {{.position = heart,
                         .ambientColor = FireColour,
                         .ambientIntensity = 0.2f,
                         .diffuseColor = FireColour,
                         .diffuseIntensity = Flicker(0.8f, 1.1f),
                         .attenuationStart = 1,
                         .attenuationEnd = 6}},
             .particles = {Flame(Fire, Post, Hearth, 0.55f),
                           Sparks(Spark, Post, heart, 0.5f, FireColour)},
             .bounds = Box({-0.25f, -0.25f, 0}, {0.25f, 0.25f, 1.55f})};

    // The patches fill one row exactly: 64 + 64 + 32 + 32 from Stand and 64 from Coals make 256. A
    // further piece needs a larger sheet, as the post already takes the full height.
    Sheet sheet(256, 128);
    model.add(Stand(sheet));
    // Unlit, so that the coals glow in the dark; that is why they are a pass of their own.
    model.add(Coals(sheet), {.flags = ModelRenderFlags::Unlit});
    M2Pass halo = GlowPass(Halo);
    // Picks the model's first colour, whose flickering alpha makes the halo pulse.
    halo.color = 0;
    // The quad is centred on the pivot of the billboard bone, so it turns to the viewer on the
    // spot instead of swinging around.
    model.add(Quad(1.3f, 1.3f).moved(heart).boundTo(Facing), halo);
    game.addFiles(BuildM2(TorchModel, model));
    AddTexture(game, texture, sheet.paint(), BlpKind::Dxt1);
}

} // namespace lumbrix::sample
