#pragma once

// A keyframe track as model files store it.

#include <cstdint>

namespace lumbrix {

enum class Interpolation : std::int16_t { None, Linear, Hermite, Bezier };

/// Points at two tables of `SubArray`, one entry per animation: the key times (32-bit
/// milliseconds) and the keys. A hermite or bezier key is three values: value, in- and out-tangent.
struct AnimationBlock {
    Interpolation type = Interpolation::None;
    /// The global sequence that the track runs on, -1 for none.
    std::int16_t seq = -1;
    std::uint32_t nTimes = 0, ofsTimes = 0;
    std::uint32_t nKeys = 0, ofsKeys = 0;
};
static_assert(sizeof(AnimationBlock) == 20);

struct SubArray {
    std::uint32_t nEntrys = 0, ofsEntrys = 0;
};
static_assert(sizeof(SubArray) == 8);

} // namespace lumbrix
