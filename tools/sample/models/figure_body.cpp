/*
 * Builds the body below the head out of tubes through rings and of curved sheets of cloth, each
 * bound to bones and mapped to a texture. Limbs are made for the left side and paired with a right
 * one, whose bones `Twin` supplies. Parts that are always there are added without a geoset id,
 * while those that clothes replace or add get ids of their own. A limb's parts are cut from one
 * list of rings, so a change to that list moves both sides of a cut together.
 */
#include "sample/models/body_map.h"
#include "sample/models/figure.h"
#include "sample/models/sheet.h"

namespace lumbrix::sample::figure {
namespace {

Ring Round(Vector3 centre, float radius, int bone)
{
    return {centre, radius, radius, bone};
}

/// A left limb's tube, or some of its rings, and the right one's.
Mesh Limbs(Limb limb, const std::vector<Ring>& rings, int first = 0, int last = -1)
{
    // An arm leaves the chest sideways before it hangs down.
    const Vector3 side = limb == Limb::Arm ? AxisY + AxisZ : AxisY;
    // The tube gets the whole list even when only a part is wanted, so that neighbouring parts end
    // on the same ring. `first` and `last` count rings from 0.
    const Mesh tube = Tube(rings, {.side = side, .first = first, .last = last});
    return Paired(OnBody(tube, limb), Twin);
}

Mesh Trunk(const Build& build)
{
    // The neck starts at 1.64, above the chin's lowest point at 1.565, which hides its open end
    // inside the head. The last ring has no radius and closes the trunk between the legs.
    const float neck = 0.064f * build.limbs, bust = build.female ? 0.018f : 0.004f;
    return OnBody(Tube({Round({0, 0, 1.64f}, neck, Head),
                        Round({-0.005f, 0, 1.545f}, neck * 1.05f, Chest),
                        {{-0.005f, 0, 1.47f}, build.shoulders * 0.95f, 0.1f * build.limbs, Chest},
                        {{bust, 0, 1.34f}, build.shoulders, 0.132f, Chest},
                        {{0.004f, 0, 1.14f}, build.waist, build.waist * 0.76f, Spine},
                        {{0, 0, 0.99f}, Mix(build.waist, build.hips, 0.7f), 0.116f, Waist},
                        {{0, 0, 0.89f}, build.hips, 0.118f, Waist},
                        {{0, 0, 0.78f}, 0, 0, Waist}},
                       {.sides = 20}),
                  Limb::Trunk);
}

Mesh Fingers(const Build& build)
{
    // A digit's first ring lies behind its base and belongs to the hand, so the root stays in the
    // palm when the finger bends. The last two rings shift against Y, which curls the left hand's
    // fingers towards the body.
    const auto digit = [&](Vector3 base, Vector3 reach, int bone) {
        constexpr float Radius = 0.0145f;
        return Tube({Round(base - reach * 0.3f, Radius, Hand),
                     Round(base + reach * 0.3f, Radius, bone),
                     Round(base + reach * 0.8f - AxisY * 0.008f, Radius * 0.9f, bone),
                     Round(base + reach - AxisY * 0.016f, 0, bone)},
                    {.sides = 6, .steps = 2});
    };
    Mesh fingers =
        digit(build.wrist() + Vector3{0.04f, -0.008f, -0.045f}, {0.035f, -0.01f, -0.055f}, Thumb);
    // Finger bones must follow each other from `Finger1`, and `Twin` shifts them all by the same
    // amount for the right hand. The last finger is the shorter one.
    for (int i = 0; i < 4; ++i)
        fingers += digit(build.knuckle(i), {0, 0, i == 3 ? -0.058f : -0.072f}, Finger1 + i);
    return Paired(OnBody(fingers, Limb::Arm), Twin);
}

void AddArms(M2& model, const Build& build)
{
    const Vector3 shoulder = build.shoulder(), elbow = build.elbow(), wrist = build.wrist();
    // `down` runs from 0 at the elbow to 1 at the wrist and may go beyond. At -0.15 the ring lies
    // at a height of 1.18 + 0.15 * 0.26, about 1.22, and so follows the upper arm's bone.
    const auto forearm = [&](float down, float radius) {
        return Round(Mix(elbow, wrist, down), radius * build.limbs, down < 0 ? Arm : Forearm);
    };
    // The first ring lies within the chest and hides the arm's open end. Rings 4 and 5 bound the
    // stretch of forearm that gloves affect; to insert a ring before them means changing the
    // indices below as well.
    const std::vector<Ring> arm{
        Round({-0.005f, 0.04f, 1.46f}, 0.07f, Chest),
        Round(shoulder - Vector3{0, 0.035f, 0.01f}, 0.075f * build.limbs, Shoulder),
        Round(shoulder + Vector3{0, 0.03f, -0.09f}, 0.07f * build.limbs, Arm),
        Round(Mix(shoulder, elbow, 0.8f), 0.057f * build.limbs, Arm),
        forearm(0.22f, 0.059f),
        forearm(0.95f, 0.039f),
        {wrist + Vector3{0.003f, 0.005f, -0.06f}, 0.027f, 0.051f, Hand},
        {wrist + Vector3{0.003f, 0.006f, -0.12f}, 0, 0, Hand}};
    // Shoulder to ring 4, and ring 5 to the fingers, are there whatever is worn. The gap between
    // them is filled by a variant of the gloves' group.
    model.add(Limbs(Limb::Arm, arm, 0, 4) + Limbs(Limb::Arm, arm, 5) + Fingers(build));

    const Mesh bare = Limbs(Limb::Arm, arm, 4, 5);
    const Mesh cuff =
        Limbs(Limb::Arm, {forearm(0.38f, 0.088f), forearm(0.65f, 0.063f), forearm(1, 0.044f)});
    const Mesh sleeve =
        Limbs(Limb::Arm, {forearm(-0.15f, 0.055f), forearm(0.3f, 0.074f), forearm(0.9f, 0.105f)});
    model.add(bare, {}, geoset::Gloves + 1);
    // The cuff only starts at 0.38 of the forearm, so the bare piece from 0.22 on has to come with
    // it or a gap would show above.
    model.add(bare + cuff, {}, geoset::Gloves + 2);
    model.add(sleeve, {}, geoset::Sleeves + 2);
}

Mesh Feet(const Build& build)
{
    constexpr float Heel = -0.075f, Toe = 0.19f;
    const float width = 0.064f * build.limbs;
    const Mesh foot = Tube({Round({Heel, Ankle.y, 0.04f}, 0, Foot),
                            {{0, Ankle.y, 0.045f}, width * 0.85f, 0.07f, Foot},
                            {{0.11f, Ankle.y + 0.008f, 0.03f}, width, 0.047f, Foot},
                            Round({Toe, Ankle.y + 0.01f, 0.028f}, 0, Foot)});
    return Paired(foot.changed([](MeshVertex& v) {
        // Flattens the sole on the ground: the second ring would reach down to 0.045 - 0.07 =
        // -0.025. This comes before the mapping, which reads the height.
        v.position.z = std::max(v.position.z, 0.f);
        v.uv = UvOf({Limb::Foot, (v.position.x - Heel) / (Toe - Heel) * 2 - 1, v.position.z});
    }),
                  Twin);
}

/// Cloth that hangs from the waist and follows the thighs, the more the lower it hangs.
Skin Hanging(Vector3 position)
{
    // The thighs' share grows from nothing at a height of 1 to 220 of 255 at 0.55, and is split by
    // side. At y = 0 and z = 0.5 that is 110 for each thigh and 35 for the waist.
    const float follow = 220 * Step(1, 0.55f, position.z), left = Step(-0.2f, 0.2f, position.y);
    const auto toLeft = static_cast<std::uint8_t>(follow * left);
    const auto toRight = static_cast<std::uint8_t>(follow * (1 - left));
    // The waist takes what is left after rounding down, so the weights always add up to 255.
    return {{Waist, Thigh, Twin(Thigh)},
            {static_cast<std::uint8_t>(255 - toLeft - toRight), toLeft, toRight}};
}

Mesh Skirt(const Build& build)
{
    const Mesh cloth = Surface(32, 8, [&](Vector2 uv) {
        // Runs from -Pi to Pi, with the seam at the back. A whole number of folds, here 8, makes
        // both edges of the seam meet.
        const float around = (uv.x - 0.5f) * 2 * Pi;
        // Zero at the top, where the cloth fits the waist; at the hem it varies between 0.116 and
        // 0.144 with the folds.
        const float flare =
            0.05f * std::sqrt(uv.y) + uv.y * (0.08f + 0.014f * std::cos(8 * around));
        const Vector3 at{(0.116f + flare * 1.15f) * std::cos(around),
                         (Mix(build.waist, build.hips, 0.75f) + flare) * std::sin(around),
                         Mix(0.98f, 0.125f, uv.y)};
        return MeshVertex{.position = at, .skin = Hanging(at)};
    });
    return OnBody(cloth, Limb::Trunk);
}

void AddLegs(M2& model, const Build& build)
{
    const auto shin = [&](float down, float radius) {
        return Round(Mix(Knee, Ankle, down), radius * build.limbs, down < 0 ? Thigh : Shin);
    };
    // Puts the thigh's outer side 0.012 beyond the hips, since its centre is `Hip.y` from the
    // middle.
    const float thigh = build.hips - Hip.y + 0.012f;
    const std::vector<Ring> leg{Round({0, 0.055f, 0.97f}, 0.095f, Waist),
                                {Hip - AxisZ * 0.07f, thigh, 0.102f, Thigh},
                                shin(-0.17f, 0.073f),
                                shin(0.2f, 0.071f),
                                shin(0.8f, 0.048f),
                                Round(Ankle - AxisZ * 0.03f, 0.05f * build.limbs, Foot)};
    // Only the ankles and feet are always there. Legs take rings 0 to 3 and boots 3 to 4, so one
    // variant of each group is needed to close the leg. The skirt replaces the thighs: the shins
    // then begin at a height of 0.434, well above its hem at 0.125.
    model.add(Limbs(Limb::Trunk, leg, 4) + Feet(build));
    model.add(Limbs(Limb::Trunk, leg, 0, 3), {}, geoset::Legs + 1);
    model.add(Skirt(build), {}, geoset::Legs + 2);

    const Mesh bare = Limbs(Limb::Trunk, leg, 3, 4);
    const Mesh boot =
        Limbs(Limb::Trunk, {shin(0.16f, 0.094f), shin(0.33f, 0.087f), shin(0.38f, 0.073f),
                            shin(0.75f, 0.059f), shin(1, 0.06f)});
    const Mesh knee =
        Limbs(Limb::Trunk, {shin(-0.22f, 0.072f), shin(-0.01f, 0.09f), shin(0.14f, 0.07f)});
    model.add(bare, {}, geoset::Boots + 1);
    model.add(bare + boot, {}, geoset::Boots + 2);
    model.add(knee, {}, geoset::Knees + 2);
}

/// The flaps below the belt show the strip of the tabard that lies above it.
Mesh TabardFlaps()
{
    const Mesh front = Surface(6, 5, [](Vector2 uv) {
        const float across = uv.x * 2 - 1;
        const float length = 0.34f - 0.05f * across * across;
        return MeshVertex{{0.12f + 0.035f * std::sqrt(uv.y) - 0.026f * across * across,
                           0.1f * across, 0.975f - length * uv.y}};
    });
    // The weights depend on the side a vertex is on, so they are set after the turn. Set before
    // it, the back flap's left half would follow the right thigh.
    return (front + front.turned(AxisZ, 180)).changed([](MeshVertex& v) {
        v.skin = Hanging(v.position);
        v.uv = UvOf({Limb::Trunk, (v.uv.x * 2 - 1) * 0.225f, Mix(1.16f, 1.06f, v.uv.y)});
    });
}

Mesh CapeCloth(const Build& build)
{
    return DoubleSided(
               Surface(20, 10,
                       [&](Vector2 uv) {
                           // Runs from left to right, against the direction of the front flap, so
                           // that the outer side faces backwards. The square root lets the cape
                           // widen early: a quarter of the way down it has half its extra width.
                           const float across = 1 - uv.x * 2, drop = std::sqrt(uv.y);
                           const float fold = 0.022f * uv.y * std::cos(across * 4 * Pi);
                           const Vector3 at{-0.085f - 0.1f * Step(0, 0.2f, uv.y) - 0.14f * uv.y +
                                                0.08f * across * across + fold,
                                            across * Mix(build.shoulders * 0.6f, 0.32f, drop),
                                            Mix(1.55f, 0.42f, uv.y)};
                           // Both cases give `Cape1` alone at 0.4, so the cloth bends there
                           // without a jump.
                           return MeshVertex{
                               .position = at,
                               .skin = uv.y < 0.4f ? Between(Chest, Cape1, uv.y / 0.4f)
                                                   : Between(Cape1, Cape2, (uv.y - 0.4f) / 0.4f)};
                       }))
        .mapped({0.01f, 0.01f, 0.98f, 0.98f});
}

} // namespace

void AddBody(M2& model, const Build& build)
{
    model.add(Trunk(build));
    AddArms(model, build);
    AddLegs(model, build);
    // The flaps are a single layer and need both faces drawn; the cape brings its own inner side.
    model.add(TabardFlaps(), {.flags = ModelRenderFlags::TwoSided}, geoset::Tabard + 2);
    model.add(CapeCloth(build), {.texture = CapeTexture}, geoset::Cape + 2);
}

} // namespace lumbrix::sample::figure
