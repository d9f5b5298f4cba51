#pragma once

// Animating a skeleton by describing its pose at each moment.

#include "sample/m2_builder.h"

#include <initializer_list>

namespace lumbrix::sample {

/// Where each bone stands against its parent; at first in the rest pose.
struct Pose {
    struct Joint {
        Quaternion rotation;
        Vector3 shift;
        Vector3 scale{1, 1, 1};
    };

    /// Adds to the bone's earlier turns. For a figure that faces +x, a positive `pitch` bows it
    /// and swings a hanging limb back, `roll` swings a hanging limb left and `yaw` turns left.
    Pose& turn(int bone, Vector3 axis, float degrees);
    Pose& pitch(int bone, float degrees) { return turn(bone, AxisY, degrees); }
    Pose& roll(int bone, float degrees) { return turn(bone, AxisX, degrees); }
    Pose& yaw(int bone, float degrees) { return turn(bone, AxisZ, degrees); }

    std::vector<Joint> joints;
};

/// Appends a sequence, sampled as t goes from 0 to 1. A track that is constant or runs on a global
/// clock is left alone.
void Animate(M2& model, M2Sequence sequence, const std::function<void(Pose&, float t)>& posing);

/// Swings between -1 and 1 once as t rises by 1, from 0 upwards.
inline float Wave(float t)
{
    return std::sin(2 * Pi * t);
}

/// Eases through points of (t, value), given in the order of t.
float Curve(float t, std::initializer_list<Vector2> points);

/// Shuts an eye once in each round of a new global clock.
void Blink(M2& model, int eyeBone);

/// A bone that keeps one rotation, to turn what hangs on it. Returns its index.
int AddFixedBone(M2& model, int parent, Vector3 pivot, Quaternion rotation);

/// Appends the mirror images of the bones from `first` on, without their roles.
void AddTwins(std::vector<M2Bone>& bones, int first);

/// A left or a right limb, with the sign of its y.
struct Side {
    int offset; ///< from the left bone to that of this side
    float sign;
};

} // namespace lumbrix::sample
