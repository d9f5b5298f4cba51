#pragma once

// How a character's composed texture lies on its body. Within each region the rows stand for
// heights and the columns for directions around the limb, the same for both genders, so that skin
// and clothes are painted without a look at the meshes.

#include "sample/paint.h"

namespace lumbrix::sample {

enum class Limb { Head, Trunk, Arm, Foot };

struct BodySpot {
    Limb limb;
    /// 0 at the front, -1 and 1 at the back, 0.5 on the outer side of an arm or leg. The head's
    /// halves share 0 to 1. A foot is seen from its side, from -1 at the heel to 1 at the toes.
    float around;
    float z;

    /// 1 between two heights.
    float between(float low, float high) const
    {
        return Within(std::abs(z - (low + high) / 2), (high - low) / 2, 0.003f);
    }
};

using BodyPaint = std::function<Colour(const BodySpot&)>;

/// The first eight are in the order of the item display table's columns.
enum class Region {
    ArmUpper,
    ArmLower,
    Hand,
    TorsoUpper,
    TorsoLower,
    LegUpper,
    LegLower,
    Foot,
    FaceUpper,
    FaceLower,
};

/// The length of half a turn around the head, which is its range of `around`.
inline constexpr float HalfHeadGirth = 0.54f;

const char* NameOf(Region region);

/// At the size that the region has in the whole texture, divided by `shrink`.
Image PaintRegion(Region region, const BodyPaint& paint, int shrink = 1);

/// The whole texture.
Image PaintBody(const BodyPaint& paint);

Vector2 UvOf(const BodySpot& spot);

/// Maps a tube that leads downwards, or an ellipsoid, to the limb's place in the texture.
Mesh OnBody(const Mesh& mesh, Limb limb);

} // namespace lumbrix::sample
