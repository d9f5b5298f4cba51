#pragma once

// The small parts of a model, each made from its record. Positions are in the program's axes.

#include "data/animated.h"
#include "scene/model/m2_format.h"

namespace lumbrix {

/// One sequence of a model. Times are milliseconds.
struct ModelAnimation {
    ModelAnimation() = default;
    explicit ModelAnimation(const ModelSequenceDef& def);

    std::uint32_t length() const { return timeEnd - timeStart; }

    std::uint32_t animID = 0;
    std::uint32_t timeStart = 0, timeEnd = 0;
    float moveSpeed = 0;
    std::uint32_t flags = 0;
    std::int16_t probability = 0;
    std::uint32_t d1 = 0, d2 = 0;
    std::uint32_t playSpeed = 0;
    /// In the file's axes.
    Vector3 boxA, boxB;
    float rad = 0;
    /// As the file has them: not checked against the number of sequences.
    std::int16_t NextAnimation = -1, Index = 0;
};

struct ModelAttachment {
    AttachmentPoint id = AttachmentPoint::None;
    Vector3 pos;
    int bone = 0;
};

struct ModelColor {
    ModelColor(const ModelColorDef& def, const TrackSource& source);

    Animated<Vector3> color;
    AnimatedFraction opacity;
};

struct ModelTransparency {
    ModelTransparency(const ModelTransDef& def, const TrackSource& source);

    AnimatedFraction trans;
};

struct TextureAnim {
    TextureAnim(const ModelTexAnimDef& def, const TrackSource& source);

    void calc(int anim, std::uint32_t time);
    /// Replaces the current GL matrix by the values that `calc` found.
    void setup(int anim) const;

    Animated<Vector3> trans, rot, scale;
    Vector3 tval, rval, sval;
};

struct ModelLight {
    ModelLight(const ModelLightDef& def, const TrackSource& source);

    int type;
    /// The bone that it hangs on, -1 for none.
    int parent;
    Vector3 pos, dir{0, 1, 0};
    /// `pos` and `dir` in the current pose.
    Vector3 tpos, tdir{0, 1, 0};
    Animated<Vector3> diffColor, ambColor;
    Animated<float> diffIntensity, ambIntensity, AttenStart, AttenEnd;
    Animated<std::int32_t> UseAttenuation;
};

struct ModelCamera {
    ModelCamera() = default;
    ModelCamera(const ModelCameraDef& def, const TrackSource& source);

    /// Sets the GL's projection and view to the camera's, if there is one.
    void setup() const;

    bool ok = false;
    Vector3 pos, target;
    float nearclip = 0, farclip = 0, fov = 0;
    Animated<Vector3> tPos, tTarget;
    Animated<float> rot;
    /// Where a cinematic camera stands in the world.
    Vector3 WorldOffset;
    float WorldRotation = 0;
};

} // namespace lumbrix
