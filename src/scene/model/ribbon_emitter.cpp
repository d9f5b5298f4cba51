/*
 * Keeps a trail of segments behind a point that hangs on a bone. Each setup moves the head or
 * starts a new one, trims the tail, then samples the tracks for the same time. The position of the
 * last call is what the next step is measured from, so it is overwritten only after the segments
 * have used it.
 */
#include "scene/model/ribbon_emitter.h"

#include "data/axes.h"

namespace lumbrix {

namespace {

/// Ends a trail whose lengths never make it end, being negative or no numbers.
constexpr std::size_t MaxSegments = 4096;

} // namespace

RibbonEmitter::RibbonEmitter(const ModelRibbonEmitterDef& def, const TrackSource& source)
    : parent(def.bone), pos(ConvertPositionAxes(def.pos)), segmentLength(def.segmentLength),
      length(def.segmentLength * def.edgesPerSecond), currentPos(pos), segments{{.pos = pos}}
{
    colorTrack.init(def.color, source);
    opacityTrack.init(def.opacity, source);
    aboveTrack.init(def.above, source);
    belowTrack.init(def.below, source);

    if (const ByteReader file(source.model); file.holds<std::int32_t>(def.ofsTextures, 1))
        textureIndex = file.at<std::int32_t>(def.ofsTextures);
}

void RibbonEmitter::setup(int anim, std::uint32_t time, const Bone& bone)
{
    const Vector3 newPos = bone.mat.transformPoint(pos);
    // Subtracting two transformed points cancels the bone's translation and leaves a pure
    // direction.
    const Vector3 newUp = Normalized(bone.mat.transformPoint(pos + Vector3{0, 0, 1}) - newPos);
    const float step = (newPos - currentPos).length();

    // The length from before this step decides. With a segmentLength of 10, a head at 9 that moves
    // by 3 grows to 12, and the next call closes it.
    if (RibbonSegment& head = segments.front(); head.len > segmentLength) {
        head.back = Normalized(currentPos - newPos);
        head.closedLen = head.len;
        // Inserting invalidates `head`, so the old head is completed first.
        segments.insert(segments.begin(), {.pos = newPos, .up = newUp, .len = step});
    } else {
        head.pos = newPos;
        head.up = newUp;
        head.len += step;
    }
    trim();

    currentPos = newPos;
    currentColor = WithW(colorTrack.valueAt(anim, time), opacityTrack.valueAt(anim, time));
    currentAbove = aboveTrack.valueAt(anim, time);
    currentBelow = belowTrack.valueAt(anim, time);
}

void RibbonEmitter::trim()
{
    if (segments.size() > MaxSegments)
        segments.pop_back();

    float covered = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        covered += segments[i].len;
        if (covered > length) {
            // The last segment keeps what lies beyond the trail's length, not what lies within.
            segments[i].len = covered - length;
            segments.resize(i + 1);
            return;
        }
    }
}

} // namespace lumbrix
