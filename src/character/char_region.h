#pragma once

namespace lumbrix {

/// The rectangles of a character's body texture. `Base` is all of it.
enum class CharRegion {
    Base,
    ArmUpper,
    ArmLower,
    Hand,
    FaceUpper,
    FaceLower,
    TorsoUpper,
    TorsoLower,
    LegUpper,
    LegLower,
    Foot,
};

} // namespace lumbrix
