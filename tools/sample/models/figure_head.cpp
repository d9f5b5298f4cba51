/*
 * Builds the head from one list of skull rings, then adds a choice of hair, facial hair or
 * tresses, ears and eye glows as geosets. Hair is made of strands laid over a cap, and both get
 * their places from `OnHair`, so its ellipsoid decides how every style fits the skull. What lies
 * off the middle is mostly made for the left and mirrored. Nearly all of it follows the head's
 * bone, except the chin and beard, which move with the jaw, and the ponytail, which has a bone of
 * its own.
 */
#include "sample/models/body_map.h"
#include "sample/models/effects.h"
#include "sample/models/figure.h"
#include "sample/models/sheet.h"

namespace lumbrix::sample::figure {
namespace {

constexpr M2Pass HairPass{.texture = HairTexture};

/// A point on the hair, by degrees from the front and from the crown. Hair hangs straight below
/// the ears.
Vector3 OnHair(float around, float down, float lift = 0)
{
    // The radii are a little larger than the skull's, which keeps the hair outside it.
    constexpr Vector3 Centre{-0.004f, 0, 1.77f}, Radii{0.192f, 0.188f, 0.218f};
    constexpr float Hanging = 100;
    const float angle = ToRadians(std::min(down, Hanging));
    const Vector3 unit = Rotated({std::sin(angle), 0, std::cos(angle)}, Turn(AxisZ, around));
    // Past 100 degrees the angle stands still and each further degree lowers the point by 0.0035.
    // For a `down` of 160 that is 0.21 below the place where the hair leaves the head.
    return Centre + Scaled(unit, Radii) + unit * lift -
           AxisZ * (0.0035f * std::max(0.f, down - Hanging));
}

/// A strand that lies on the hair from the crown down to `down`, and bends aside by `sweep`.
Mesh Lock(float around, float down, float sweep, float flick = 0)
{
    const auto ring = [&](float t, float width, float lift) {
        // The sweep grows with the square of `t`, so a strand leaves the crown straight and bends
        // towards its tip. It starts 4 degrees off the crown, which keeps the roots from meeting
        // in one point.
        return Ring{OnHair(around + sweep * t * t, Mix(4.f, down, t), lift), width, width * 0.42f,
                    Head};
    };
    // The root is sunk a little and the tip lifted by `flick`; a negative one tucks it in. The
    // side axis turns with the strand, so that its broad side lies flat on the head.
    return Tube({ring(0, 0.012f, -0.005f), ring(0.25f, 0.036f, 0), ring(0.5f, 0.052f, 0),
                 ring(0.75f, 0.042f, 0), ring(1, 0.001f, flick)},
                {.sides = 6, .steps = 2, .side = Rotated(AxisY, Turn(AxisZ, around))});
}

/// Covers the skull under a fringe, and reaches down to `length` at the sides and the back.
Mesh Mop(float length, float flick, float parting)
{
    Mesh hair = Surface(16, 6,
                        [](Vector2 uv) {
                            const float around = (uv.x - 0.5f) * 360;
                            // The cap ends 56 degrees from the crown over the forehead and 122 at
                            // the back. Its last fifth sinks inwards, so that the rim disappears
                            // beneath the strands.
                            const float edge = Mix(56.f, 122.f, Step(35, 140, std::abs(around)));
                            return MeshVertex{
                                OnHair(around, edge * uv.y, -0.004f - 0.03f * Step(0.8f, 1, uv.y))};
                        })
                    .tiled(4, 1)
                    .boundTo(Head);
    // With a `parting` of 0 all four strands sweep 14 degrees the same way. At 0.55 the outer ones
    // sweep by -16.8 and 29.4, away from the middle. The fringe may thus be uneven, so it is built
    // whole and not mirrored.
    for (const float around : {-42, -14, 14, 42})
        hair += Lock(around, 72 + std::abs(around) * 0.22f, parting * around + (1 - parting) * 14,
                     0.005f);
    Mesh side = Lock(68, length - 6, -4, -0.008f) + Lock(92, 88, 6);
    // Strands get longer towards the back: the one at 167 degrees reaches 14.25 further than
    // `length`.
    for (const float around : {116, 142, 167})
        side += Lock(around, length + (around - 110) * 0.25f, 4, flick);
    return hair + Paired(side);
}

Mesh ShortHair()
{
    Mesh hair = Mop(112, 0.005f, 0);
    // Short tufts at the back whose tips stand 0.07 off the head.
    for (const float around : {130, 185, 240})
        hair += Lock(around, 44, 15, 0.07f);
    return hair;
}

Mesh Ponytail()
{
    // The first two rings hold the tail to the head, and the rest follow `Locks`, so it can swing
    // from where it is tied.
    return Mop(112, -0.015f, 0.3f) + Tube({{{-0.15f, 0, 1.88f}, 0.035f, 0.035f, Head},
                                           {{-0.235f, 0, 1.92f}, 0.04f, 0.04f, Head},
                                           {{-0.31f, 0, 1.8f}, 0.075f, 0.065f, Locks},
                                           {{-0.29f, 0, 1.62f}, 0.05f, 0.045f, Locks},
                                           {{-0.33f, 0, 1.46f}, 0.001f, 0.001f, Locks}});
}

Mesh LongHair()
{
    return Mop(160, 0.012f, 0.55f);
}

Mesh Buns()
{
    // The bun is tilted while still at the origin and only then moved; a turn after the move would
    // swing it round the model's axis.
    return Mop(116, -0.015f, 0.1f) + Paired(Ellipsoid({}, {0.082f, 0.082f, 0.075f}, 12)
                                                .turned(AxisX, -55)
                                                .moved(OnHair(105, 58, 0.045f)))
                                         .boundTo(Head);
}

void AddWhiskers(M2& model)
{
    // The upper ring stays with the head and the others follow the jaw, so the beard stretches
    // when the mouth opens.
    const Mesh beard = Tube({{{0.04f, 0, 1.65f}, 0.135f, 0.1f, Head},
                             {{0.075f, 0, 1.59f}, 0.112f, 0.092f, Jaw},
                             {{0.135f, 0, 1.52f}, 0.06f, 0.05f, Jaw},
                             {{0.165f, 0, 1.45f}, 0.001f, 0.001f, Jaw}},
                            {.sides = 14});
    const Mesh sideburn =
        Horn({0.06f, 0.155f, 1.78f}, {0.075f, 0.145f, 1.68f}, {0.1f, 0.105f, 1.61f}, 0.036f, Head);
    // This tube runs sideways from the middle of the lip, hence the forward side axis: Y would lie
    // along the tube.
    const Mesh moustache = Tube({{{0.178f, 0, 1.685f}, 0.009f, 0.009f, Head},
                                 {{0.17f, 0.04f, 1.677f}, 0.016f, 0.018f, Head},
                                 {{0.152f, 0.08f, 1.675f}, 0.01f, 0.011f, Head},
                                 {{0.145f, 0.108f, 1.7f}, 0, 0, Head}},
                                {.sides = 8, .side = AxisX});
    model.add(beard.tiled(2, 1), HairPass, geoset::Beard + 2);
    model.add(Paired(sideburn), HairPass, geoset::Sideburns + 2);
    model.add(Paired(moustache), HairPass, geoset::Moustache + 2);
}

/// The women's facial features are strands and braids, in the same groups as the men's.
void AddTresses(M2& model)
{
    Mesh braid;
    for (int i = 0; i < 6; ++i) {
        // The beads shrink from 0.03 to 0.02 but stay 0.03 high each way. At 0.04 apart they
        // overlap and leave no gaps in the braid.
        const float size = 0.03f - 0.002f * i;
        braid += Ellipsoid({0.075f + 0.008f * i, 0.165f - 0.005f * i, 1.69f - 0.04f * i},
                           {size, size, 0.03f}, 8);
    }
    const Mesh curl = Horn(OnHair(0, 12), OnHair(0, 20, 0.07f), OnHair(0, 40, 0.08f), 0.018f, Head);
    model.add(Paired(braid).boundTo(Head), HairPass, geoset::Beard + 2);
    model.add(Paired(Lock(60, 140, -6, -0.01f)), HairPass, geoset::Sideburns + 2);
    model.add(curl, HairPass, geoset::Moustache + 2);
}

Mesh Nose(float size)
{
    const Mesh tip = Ellipsoid({0.17f, 0, 1.708f}, {size, size, size}, 10).boundTo(Head);
    return tip.changed([](MeshVertex& v) {
        // The whole nose takes the colours of the face's middle line at its height, and its
        // normals are bent forwards so that it doesn't stand out as a ball.
        v.uv = UvOf({Limb::Head, 0, v.position.z});
        v.normal = Normalized(v.normal + AxisX);
    });
}

/// Shaded as if it were flatter, which keeps the cheeks and the chin bright.
Mesh Softened(const Mesh& mesh)
{
    return mesh.changed([](MeshVertex& v) {
        // Only the normals change, not the shape. One of (0.8, 0, -0.6) becomes (0.8, 0, -0.18)
        // before it is normalized, so it faces down far less.
        v.normal = Normalized(Scaled(v.normal, {1, 0.8f, 0.5f}) + AxisZ * 0.12f);
    });
}

void AddEars(M2& model)
{
    // `reach` goes from the ear's base to its tip, so one shape serves for both the short and the
    // long pair.
    const auto ears = [](Vector3 reach) {
        constexpr Vector3 Base{0.005f, 0.155f, 1.725f};
        const Mesh ear = Tube({{Base, 0.016f, 0.03f, Head},
                               {Base + reach * 0.4f, 0.014f, 0.038f, Head},
                               {Base + reach, 0.001f, 0.001f, Head}},
                              {.sides = 8, .side = AxisX});
        return Paired(ear).mapped({0.1f, 0.1f, 0.8f, 0.8f});
    };
    model.add(ears({-0.012f, 0.045f, 0.02f}), {.texture = EarTexture}, geoset::Ears + 1);
    model.add(ears({-0.05f, 0.15f, 0.075f}), {.texture = EarTexture}, geoset::Ears + 2);
}

} // namespace

void AddHead(M2& model, const Build& build)
{
    // Ring 1 is where the face and the scalp part: the face runs from it down, the scalp from the
    // crown to it. The lowest ring follows the jaw, which lets the chin move.
    const std::vector<Ring> skull{{{0, 0, 1.965f}, 0, 0, Head},
                                  {{0, 0, 1.92f}, 0.108f, 0.11f, Head},
                                  {{0, 0, 1.78f}, 0.172f, 0.174f, Head},
                                  {{0.008f, 0, 1.66f}, build.jaw, 0.155f, Head},
                                  {{0.03f, 0, 1.565f}, 0, 0, Jaw}};
    const Mesh face = OnBody(Tube(skull, {.sides = 24, .steps = 5, .first = 1}), Limb::Head);
    model.add(Softened(face + Nose(build.female ? 0.016f : 0.021f)));
    // The scalp has its own geoset, so it can be hidden apart from the face. It is softened like
    // the face, as different normals would show a seam between them.
    model.add(Softened(OnBody(Tube(skull, {.sides = 24, .last = 1}), Limb::Head)), {},
              geoset::Scalp);

    // A style's place in its list sets its id: the ponytail is 2 for women but 3 for men. Both
    // lists must have the same length, or the two arrays would differ in type.
    int id = geoset::FirstHair;
    for (const auto style : build.female ? std::array{Ponytail, LongHair, Buns}
                                         : std::array{ShortHair, Ponytail, LongHair})
        model.add(style(), HairPass, id++);
    (build.female ? AddTresses : AddWhiskers)(model);
    AddEars(model);

    // Turned by 22 degrees to follow the curve of the face, and mirrored for the other eye. Both
    // glows share this mesh and differ only in texture and geoset.
    const Mesh glow = Paired(Quad(0.13f, 0.11f).turned(AxisZ, 22).moved({0.172f, 0.074f, 1.752f}));
    model.add(glow.boundTo(Head), GlowPass(EyeGlow), geoset::Eyes + 2);
    model.add(glow.boundTo(Head), GlowPass(ColdEyeGlow), geoset::Eyes + 3);
}

} // namespace lumbrix::sample::figure
