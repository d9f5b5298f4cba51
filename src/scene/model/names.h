/*
 * Gives attachment points and key bones readable names, looked up by their enum value. The names
 * carry no key of their own, so their order must follow the enums exactly. The assertions at the
 * end compare the last named entry of either table with its enumerator, at compile time.
 */
#pragma once

#include "scene/model/m2_ids.h"

#include <string_view>

namespace lumbrix {

// clang-format off
inline constexpr EnumArray<AttachmentPoint, std::string_view, 43> AttachmentNames{{
    "Left Wrist (Shield) / Mount", "Right Palm", "Left Palm", "Right Elbow", "Left Elbow",
    "Right Shoulder", "Left Shoulder", "Right Knee", "Left Knee", "Right Hip", "Left Hip",
    "Helmet", "Back", "Right Shoulder Horizontal", "Left Shoulder Horizontal",
    "Front Hit Region", "Rear Hit Region", "Mouth", "Head Region", "Base", "Above",
    "Pre-Cast 1 L", "Pre-Cast 1 R", "Pre-Cast 2 L", "Pre-Cast 2 R", "Pre-Cast 3",
    "Upper Back Sheath R", "Upper Back Sheath L", "Middle Back Sheath", "Belly",
    "Reverse Back, Up Back L", "Right Back", "Left Hip Sheath", "Right Hip Sheath",
    "Spell Impact", "Right Palm (Unk1)", "Right Palm (Unk2)",
    "Demolishervehicle", "Demolishervehicle2",
    "Vehicle Seat1", "Vehicle Seat2", "Vehicle Seat3", "Vehicle Seat4",
}};

/// The last, empty name is that of a bone without a role.
inline constexpr EnumArray<KeyBone, std::string_view, KeyBoneCount + 1> KeyBoneNames{{
    "ArmL", "ArmR", "ShoulderL", "ShoulderR", "SpineLow", "Waist", "Head", "Jaw",
    "RFingerIndex", "RFingerMiddle", "RFingerPinky", "RFingerRing", "RThumb",
    "LFingerIndex", "LFingerMiddle", "LFingerPinky", "LFingerRing", "LThumb",
    "BTH", "CSR", "CSL", "Breath", "Name", "NameMount", "CHD", "CCH", "Root",
    "Wheel1", "Wheel2", "Wheel3", "Wheel4", "Wheel5", "Wheel6", "Wheel7", "Wheel8",
    "",
}};
// clang-format on

static_assert(AttachmentNames[AttachmentPoint::VehicleSeat4] == "Vehicle Seat4");
// A name left out or added further up would shift the later ones, and `Wheel8` would no longer
// find its own. Two names that have changed places would go unnoticed.
static_assert(KeyBoneNames[KeyBone::Wheel8] == "Wheel8");

} // namespace lumbrix
