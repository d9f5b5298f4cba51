/*
 * Paints clothes and armour by answering, for a single spot on the body, which colour lies there
 * and how opaque it is. A garment function starts from a material such as Cloth, Hide or Plates,
 * mixes ornaments over it in order, and ends with an alpha that cuts the garment to its outline.
 * The spot gives the limb, the height z and `around`, which is 0 at the front and reaches 1 or -1
 * at the back. The functions keep no state; those with options return a closure that holds them by
 * value.
 */
#include "sample/models/garments.h"

namespace lumbrix::sample::garment {
namespace {

/// Half the girth of the trunk, which makes `around` a length.
constexpr float HalfGirth = 0.56f;
/// Half the width of a tabard, in `around`.
constexpr float Panel = 0.235f;
// The width over which most outlines fade, so that they do not end in a hard step.
constexpr float Soft = 0.003f;

/// How far a spot lies from the middle of the front or of the back, in `around`.
float OffCentre(const BodySpot& spot)
{
    return std::min(std::abs(spot.around), 1 - std::abs(spot.around));
}

/// Measured from the middle of the chest, or of the back.
Vector2 OnChest(const BodySpot& spot)
{
    return {OffCentre(spot) * HalfGirth, spot.z - 1.335f};
}

float Length(Vector2 v)
{
    return std::hypot(v.x, v.y);
}

// Over the whole girth `around / 2` spans exactly one unit, which lets a tiling noise meet itself
// at the back without a seam. Dividing z by 6 stretches the grain lengthwise; Hide leaves z as it
// is and looks blotchier.
Colour Cloth(Colour colour, const BodySpot& spot)
{
    return Shade(colour, 0.86f + 0.26f * TileNoise({spot.around / 2, spot.z / 6}, 26));
}

Colour Hide(Colour colour, const BodySpot& spot)
{
    return Shade(colour, 0.88f + 0.24f * TileNoise({spot.around / 2, spot.z}, 22));
}

/// Overlapping strips of metal, each of this height.
Colour Plates(const BodySpot& spot, float height)
{
    // The place within a strip, from 0 at its lower edge to 1 at its upper. With a height of
    // 0.065, z = 1.2 at the front is 18.46 strips up and gives 0.46. The term with `around` makes
    // the strips sink towards the back. The shade is darkest near 1, just below the next strip,
    // which reads as its shadow.
    const float up = std::fmod(spot.z / height + 0.6f * std::abs(spot.around), 1.f);
    return Shade(Steel, 0.62f + 0.42f * Step(1, 0.7f, up) - 0.14f * up);
}

/// A golden band between two heights, with dark edges.
Colour Trimmed(Colour colour, const BodySpot& spot, float low, float high)
{
    const float edged = spot.between(low - 0.005f, high + 0.005f);
    // The dark band is 0.005 wider on both sides and goes first; the gold then covers all but its
    // edges. For 1.23 to 1.25 the dark part starts at 1.225 and ends at 1.255.
    return Mix(Mix(colour, Shade(Gold, 0.45f), edged), Gold, spot.between(low, high));
}

/// The height of a collar that dips at the front.
float Collar(const BodySpot& spot, float dip)
{
    // It rises with the distance from the front alone, so the back stays at 1.53. A dip of 1.42
    // gets there at 0.2 around.
    return std::min(1.53f, dip + 0.55f * std::abs(spot.around));
}

// Covers a strip at the front and one at the back, open downwards: only the sides and the top are
// bounded.
float OnPanel(const BodySpot& spot)
{
    return Within(OffCentre(spot), Panel, Soft) * Within(spot.z, 1.5f, Soft);
}

Colour Heraldic(int color)
{
    return color == 0 ? Gold : Rgb(0xF4F1E8);
}

} // namespace

float Sun(Vector2 at, float radius)
{
    const float ray =
        std::abs(std::fmod(std::atan2(std::abs(at.x), at.y) * 4 / Pi, 1.f) - 0.5f) * 2;
    const float off = Length(at) / radius;
    return Within(off, 0.56f + 0.44f * ray * ray, 0.04f) -
           Within(std::abs(off - 0.45f), 0.04f, 0.04f);
}

Colour Breastplate(const BodySpot& spot)
{
    if (spot.limb == Limb::Arm)
        return WithAlpha(Trimmed(Cloth(WardenBlue, spot), spot, 1.23f, 1.25f),
                         spot.between(1.225f, 2));
    // The lower rim of the smooth plate falls from 1.25 at the front to 1.186 at 0.4 around and
    // stays there. Strips of metal fill what is below it.
    const float ribs = 1.25f - 0.16f * std::min(std::abs(spot.around), 0.4f),
                collar = Collar(spot, 1.49f);
    const float sheen = Within(std::abs(OffCentre(spot) - 0.16f), 0.03f, 0.08f);
    Colour colour = spot.z < ribs ? Plates(spot, 0.065f) : Shade(Steel, 0.84f + 0.2f * sheen);
    // Cloth shows at the sides, beneath the arms. The emblem and the trims come later, so the
    // golden bands run on across it.
    colour = Mix(colour, Cloth(WardenBlue, spot), Step(0.38f, 0.39f, OffCentre(spot)));
    colour =
        Mix(colour, WardenBlue, Within(Length(OnChest(spot) - Vector2{0, 0.03f}), 0.078f, Soft));
    colour = Mix(colour, Gold, Sun(OnChest(spot) - Vector2{0, 0.03f}, 0.07f));
    colour =
        Trimmed(Trimmed(colour, spot, ribs - 0.008f, ribs + 0.008f), spot, collar - 0.015f, collar);
    return WithAlpha(colour, Within(spot.z, collar, Soft));
}

Colour Belt(const BodySpot& spot)
{
    // Without an absolute value or OffCentre, the buckle appears at the front only. It reaches to
    // about 0.09 around and so swallows the first stud on each side, at 0.0625.
    const float buckle = Length({spot.around * HalfGirth * 0.75f, spot.z - 1.008f});
    // Eight studs to each side. The factor 0.07 is HalfGirth / 8, which turns the place within a
    // division back into a length and keeps the studs round.
    const float stud =
        Length({(std::fmod(std::abs(spot.around) * 8, 1.f) - 0.5f) * 0.07f, spot.z - 1.008f});
    Colour colour = Shade(Hide(Leather, spot), 0.6f + 0.4f * spot.between(0.982f, 1.034f));
    colour = Mix(colour, Gold, std::max(Within(stud, 0.008f, Soft), Within(buckle, 0.038f, Soft)));
    colour = Mix(colour, Rgb(0xC8322A), Within(buckle, 0.018f, Soft));
    return WithAlpha(colour, spot.between(0.95f, 1.045f));
}

Colour Leggings(const BodySpot& spot)
{
    const Colour cloth = Cloth(Shade(WardenBlue, 0.7f), spot);
    // The lower edge of the plates hangs lowest, at 0.76, where `around` is 0.4, and rises to 0.86
    // at the front and 0.91 at the back.
    const float tassets = spot.between(0.76f + 0.25f * std::abs(std::abs(spot.around) - 0.4f), 1);
    const float knee = Length({spot.around * 0.25f, spot.z - 0.53f});
    // The steel ends at 0.052 but the whole cop at 0.064, which leaves a golden rim between them.
    const Colour cop = Mix(Gold, Shade(Steel, 1.05f - 4 * knee), Within(knee, 0.052f, Soft));
    return Mix(Mix(cloth, Plates(spot, 0.07f), tassets), cop, Within(knee, 0.064f, Soft));
}

Colour Boots(const BodySpot& spot)
{
    const Colour leather = Hide(Leather, spot);
    // On a foot the whole surface is covered: a steel cap where `around` passes 0.55, and a dark
    // sole below 0.016, painted last so that it runs under the cap too.
    if (spot.limb == Limb::Foot)
        return Mix(Mix(leather, Steel, Step(0.55f, 0.58f, spot.around)), Rgb(0x35241C),
                   spot.between(-1, 0.016f));
    const Colour cuffed = Mix(leather, Hide(Rgb(0xE2D2B0), spot), spot.between(0.37f, 1));
    return WithAlpha(Trimmed(cuffed, spot, 0.2f, 0.215f), spot.between(0, 0.46f));
}

Colour Bracers(const BodySpot& spot)
{
    return WithAlpha(Trimmed(Hide(Leather, spot), spot, 1.135f, 1.15f), spot.between(0.94f, 1.16f));
}

Colour Gauntlets(const BodySpot& spot)
{
    // The hand below 0.84 is soft leather and the metal strips begin above it.
    const Colour glove = spot.z > 0.84f ? Plates(spot, 0.05f) : Hide(Leather, spot);
    return WithAlpha(Trimmed(glove, spot, 1.06f, 1.085f), spot.between(0, 1.09f));
}

Colour Robe(const BodySpot& spot)
{
    const Colour cloth = Cloth(MagePurple, spot);
    if (spot.limb == Limb::Arm)
        return WithAlpha(Trimmed(cloth, spot, 0.95f, 0.99f), spot.between(0.945f, 2));
    // Half the width of the open front: 0.05 from a height of 1 upwards, growing to 0.12 at the
    // hem.
    const float collar = Collar(spot, 1.42f), opening = 0.05f + 0.07f * Step(1, 0.1f, spot.z);
    const float star = Within(SpotDistance({spot.around * 11, spot.z * 13, 0.5f}), 0.17f, 0.04f);
    Colour colour = Mix(cloth, Gold, star * Step(0.9f, 0.5f, spot.z));
    // The gold is 0.022 wider and goes first, so the lining painted over it leaves a golden border
    // on each side.
    colour = Mix(colour, Gold, Within(std::abs(spot.around), opening + 0.022f, Soft));
    colour = Mix(colour, Cloth(Rgb(0x2C9C9C), spot), Within(std::abs(spot.around), opening, Soft));
    colour = Trimmed(Trimmed(colour, spot, 0.1f, 0.18f), spot, collar - 0.022f, collar);
    return WithAlpha(colour, Within(spot.z, collar, Soft));
}

Colour Mitts(const BodySpot& spot)
{
    return WithAlpha(Hide(Rgb(0x2C7C84), spot), spot.between(0.8f, 1.02f));
}

Colour Sash(const BodySpot& spot)
{
    // From one side of the back seam to the other the phase advances by two full turns, so the
    // slanting folds meet there. They lie about 0.027 apart.
    const float wrap = 0.9f + 0.12f * std::sin(spot.z * 230 + spot.around * 2 * Pi);
    return WithAlpha(Shade(Rgb(0xE07838), wrap), spot.between(0.975f, 1.08f));
}

Colour Jerkin(const BodySpot& spot)
{
    const float lace =
        Within(std::abs(spot.around), 0.05f, Soft) * Step(0.4f, 0.7f, std::sin(spot.z * 150));
    return WithAlpha(Mix(Hide(Rgb(0x4E7A3A), spot), Rgb(0xE2D2B0), lace),
                     Within(spot.z, Collar(spot, 1.43f), Soft));
}

Colour Tabard(const BodySpot& spot)
{
    // Layered from the bottom up: cloth, border, emblem. The same functions paint the guild's own
    // tabard, here with the first style, icon and colour.
    const Colour field =
        Over(WithAlpha(Cloth(Rgb(0xB02C30), spot), OnPanel(spot)), TabardBorder(0, 0)(spot));
    return Over(field, TabardEmblem(0, 0)(spot));
}

BodyPaint Shirt(Colour cloth, float neckline)
{
    return [=](const BodySpot& spot) {
        const float edge = spot.limb == Limb::Arm ? 0.95f : Collar(spot, neckline);
        // The distance from the hem into the cloth, positive on the covered side: upwards from the
        // cuff of a sleeve, downwards from the collar on the trunk. The first 0.018 is darkened as
        // a seam.
        const float inside = spot.limb == Limb::Arm ? spot.z - edge : edge - spot.z;
        return WithAlpha(Shade(Cloth(cloth, spot), inside < 0.018f ? 0.75f : 1),
                         Step(-Soft, Soft, inside));
    };
}

// Numbers run through 17 hues and then start again one level darker. 20 gives the hue at 3 / 16 of
// the gradient with a shade of 0.72. The shade stays above 0 up to 67.
BodyPaint TabardBackground(int number)
{
    constexpr int Hues = 17;
    const Colour hue = Gradient(
        {Rgb(0xC82C2C), Rgb(0xE09A28), Rgb(0x3C9C44), Rgb(0x28A0B0), Rgb(0x3050C0), Rgb(0xA038A0)},
        static_cast<float>(number % Hues) / (Hues - 1));
    const int darkness = number / Hues;
    return [=](const BodySpot& spot) {
        return WithAlpha(Shade(hue, 1 - 0.28f * darkness), OnPanel(spot));
    };
}

BodyPaint TabardBorder(int style, int color)
{
    return [=](const BodySpot& spot) {
        const float width = 0.03f + (style == 0 ? 0 : 0.014f * std::sin(spot.z * 25 * (style + 1)));
        // The distance to the nearest edge of the panel, in `around`; dividing the height by
        // HalfGirth makes the top border as wide as the side ones. It is negative outside, and the
        // band reaches 0.004 out to cover the soft edge of the panel.
        const float inside = std::min(Panel - OffCentre(spot), (1.5f - spot.z) / HalfGirth);
        return WithAlpha(Heraldic(color),
                         Within(std::abs(inside - width / 2), width / 2 + 0.004f, Soft));
    };
}

BodyPaint TabardEmblem(int icon, int color)
{
    return [=](const BodySpot& spot) {
        const Vector2 at = OnChest(spot);
        const float heart =
            Length({at.x, (at.y + 0.012f - 0.26f * std::sqrt(at.x) + 0.03f) * 1.1f});
        // A sun, a crescent, a heart and a star with four points, picked by `icon`, which must be
        // 0 to 3 as nothing checks it. In the star the square roots pull the sides inwards; its
        // points reach 0.102 sideways and 0.128 up and down.
        const float shapes[] = {
            Sun(at, 0.095f),
            Within(Length(at), 0.08f, Soft) - Within(Length(at - Vector2{0, 0.036f}), 0.066f, Soft),
            Within(heart, 0.072f, Soft),
            Within(std::sqrt(at.x) + std::sqrt(std::abs(at.y) * 0.8f), 0.32f, 0.008f)};
        return WithAlpha(Heraldic(color), shapes[icon]);
    };
}

} // namespace lumbrix::sample::garment
