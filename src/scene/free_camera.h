#pragma once

#include "data/vector.h"

namespace lumbrix {

/// An eye that moves through the scene, whatever the position and rotation of what is shown.
struct FreeCamera {
    Vector3 dir{0, 0, -1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 pos{0, 0, 1};
    /// The turns so far, in degrees and not wrapped.
    Vector3 angles;

    void Reset() { *this = {}; }
    /// A negative amount moves forward.
    void MoveForward(float amount) { pos -= dir * amount; }
    void Strafe(float amount) { pos += right * amount; }
    /// Turns about `up`; a positive angle turns left.
    void Rotate(float degrees);
    /// Multiplies the current GL matrix by the view from this eye.
    void Setup() const;
};

} // namespace lumbrix
