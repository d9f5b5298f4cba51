#pragma once

#include "scene/model/bone.h"

namespace lumbrix {

struct RibbonSegment {
    /// Where it starts, on the side of the head.
    Vector3 pos;
    /// Unit vectors across the strip and, once the segment is closed, back along the path.
    Vector3 up, back;
    /// The stretch of the path that it covers, now and when it was closed.
    float len = 0, closedLen = 0;
};

/// A trail that follows a point on a bone, such as the sweep of a sword.
class RibbonEmitter {
public:
    RibbonEmitter(const ModelRibbonEmitterDef& def, const TrackSource& source);

    /// Moves the head to where `bone`, the posed `parent`, is now.
    void setup(int anim, std::uint32_t time, const Bone& bone);
    /// Expects its texture to be bound.
    void draw() const;

    Animated<Vector3> colorTrack;
    AnimatedFraction opacityTrack;
    /// How far the strip reaches to both sides of the path.
    Animated<float> aboveTrack, belowTrack;
    /// The bone that it hangs on.
    int parent;
    Vector3 pos;
    /// The length at which the head segment is closed, and that of the longest trail.
    float segmentLength, length;
    /// Into the model's textures, -1 for none.
    int textureIndex = -1;

    Vector3 currentPos;
    Vector4 currentColor;
    float currentAbove = 0, currentBelow = 0;
    /// The head first; never empty.
    std::vector<RibbonSegment> segments;

private:
    void trim();
};

} // namespace lumbrix
