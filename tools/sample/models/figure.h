#pragma once

// The valefolk, the sample's playable people: what the files that build them share.

#include "sample/m2_builder.h"

namespace lumbrix::sample::figure {

/// The left limbs, from `Shoulder` on, are followed by their twins.
enum Joint {
    Root,
    Waist,
    Spine,
    Chest,
    Head,
    Jaw,
    Locks,
    Cape1,
    Cape2,
    Shoulder,
    Arm,
    Forearm,
    Hand,
    Finger1,
    Thumb = Finger1 + 4,
    Thigh,
    Shin,
    Foot,
    Twins,
};
inline constexpr int ToTwin = Twins - Shoulder;

constexpr int Twin(int bone)
{
    return bone < Shoulder ? bone : bone + ToTwin;
}

/// The model's texture indices.
enum Texture { BodyTexture, CapeTexture, HairTexture, EyeGlow, EarTexture, ColdEyeGlow };

inline constexpr const char* EyeGlowTexture = "Character\\Valefolk\\EyeGlow.blp";
inline constexpr const char* ColdEyeGlowTexture = "Character\\Valefolk\\DeathKnightEyeGlow.blp";

/// A geoset's id is its group's plus its variant.
namespace geoset {
inline constexpr int Body = 0, Scalp = 1, FirstHair = 2;
inline constexpr int Beard = 100, Sideburns = 200, Moustache = 300, Gloves = 400, Boots = 500;
inline constexpr int Ears = 700, Sleeves = 800, Knees = 900, Tabard = 1200, Legs = 1300;
inline constexpr int Cape = 1500, Eyes = 1700;
} // namespace geoset

/// The widths that tell the genders apart; all heights are the same for both.
struct Build {
    bool female;
    float shoulders, waist, hips, jaw; ///< half widths
    float limbs;                       ///< a factor of their thickness

    Vector3 shoulder() const { return {0, shoulders + 0.025f, 1.44f}; }
    Vector3 elbow() const { return {-0.012f, shoulders + 0.085f, 1.18f}; }
    Vector3 wrist() const { return {0.005f, shoulders + 0.125f, 0.92f}; }
    /// Of fingers 0 to 3, from the front.
    Vector3 knuckle(int finger) const
    {
        return wrist() + Vector3{0.038f - 0.0235f * finger, 0.006f, -0.095f};
    }
};

inline constexpr Vector3 Hip{0, 0.092f, 0.9f}, Knee{0.012f, 0.105f, 0.52f}, Ankle{0, 0.11f, 0.09f};

/// The head with its hair styles, facial hair, ears and eye glows.
void AddHead(M2& model, const Build& build);

/// Everything below the head, with the shapes that clothes add.
void AddBody(M2& model, const Build& build);

/// The bones, attachment points and sequences.
void AddRig(M2& model, const Build& build);

} // namespace lumbrix::sample::figure
