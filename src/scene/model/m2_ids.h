#pragma once

// What the numbers in a model file stand for.

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumbrix {

/// Where one model hangs on another. Files hold further ids, without a name.
enum class AttachmentPoint : std::int32_t {
    None = -1,
    LeftWrist,
    Mount = LeftWrist,
    RightPalm,
    LeftPalm,
    RightElbow,
    LeftElbow,
    RightShoulder,
    LeftShoulder,
    RightKnee,
    LeftKnee,
    RightHip,
    LeftHip,
    Helmet,
    Back,
    RightShoulderHorizontal,
    LeftShoulderHorizontal,
    FrontHitRegion,
    RearHitRegion,
    Mouth,
    HeadRegion,
    Base,
    Above,
    PreCast1Left,
    PreCast1Right,
    PreCast2Left,
    PreCast2Right,
    PreCast3,
    RightBackSheath,
    LeftBackSheath,
    MiddleBackSheath,
    Belly,
    LeftBack,
    RightBack,
    LeftHipSheath,
    RightHipSheath,
    SpellImpact,
    RightPalmUnk1,
    RightPalmUnk2,
    DemolisherVehicle,
    DemolisherVehicle2,
    VehicleSeat1,
    VehicleSeat2,
    VehicleSeat3,
    VehicleSeat4,
};

/// The role that a bone plays in a body.
enum class KeyBone : std::int32_t {
    None = -1,
    ArmL,
    ArmR,
    ShoulderL,
    ShoulderR,
    SpineLow,
    Waist,
    Head,
    Jaw,
    RFingerIndex,
    RFingerMiddle,
    RFingerPinky,
    RFingerRing,
    RThumb,
    LFingerIndex,
    LFingerMiddle,
    LFingerPinky,
    LFingerRing,
    LThumb,
    BTH,
    CSR,
    CSL,
    Breath,
    Name,
    NameMount,
    CHD,
    CCH,
    Root,
    Wheel1,
    Wheel2,
    Wheel3,
    Wheel4,
    Wheel5,
    Wheel6,
    Wheel7,
    Wheel8,
};

/// Every type but `File` is a replaceable texture, which the model leaves to its user.
enum class TextureType : std::int32_t {
    None = -1,
    File = 0,
    Body = 1,
    /// A character's cape, or an item model's own skin.
    Cape = 2,
    ArmorReflect = 3,
    Hair = 6,
    Fur = 8,
    CreatureSkin1 = 11,
    CreatureSkin2 = 12,
    CreatureSkin3 = 13,
};

enum class BlendMode : std::int16_t {
    Opaque,
    AlphaTest,
    Alpha,
    Additive,
    AdditiveAlpha,
    Modulate,
    Modulate2x,
};

enum class EmitterShape : std::uint8_t { Plane = 1, Sphere = 2 };

enum class ParticleBlend : std::uint8_t { Opaque, Additive, Alpha, AlphaTest, AdditiveAlpha };

enum class ParticleKind : std::uint8_t {
    Quad,
    /// Stretched from where it was born to where it is.
    Streak,
    /// A quad whose texture is turned by a quarter.
    TurnedQuad,
};

/// The float tracks of a particle emitter.
enum class ParticleParam {
    Speed,
    SpeedVariation,
    VerticalSpread,
    HorizontalSpread,
    Gravity,
    Lifespan,
    Rate,
    AreaWidth,
    AreaLength,
    Deceleration,
};

inline constexpr std::size_t MaxTextures = 32;
inline constexpr std::size_t TextureTypeCount = 32;
inline constexpr std::size_t AttachLookupSize = 50;
inline constexpr std::size_t KeyBoneCount = 35;
inline constexpr std::size_t ParticleParamCount = 10;

/// An array that is indexed by one of the enumerations above.
template <class Enum, class T, std::size_t Size>
struct EnumArray : std::array<T, Size> {
    using std::array<T, Size>::operator[];

    static constexpr bool holds(Enum id) { return static_cast<std::size_t>(id) < Size; }
    constexpr T& operator[](Enum id) { return (*this)[static_cast<std::size_t>(id)]; }
    constexpr const T& operator[](Enum id) const { return (*this)[static_cast<std::size_t>(id)]; }
};

} // namespace lumbrix
