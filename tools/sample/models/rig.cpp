/*
 * Turns a posing function into keyframes. Animate appends the sequence, samples the function into
 * evenly spaced poses, and has Record write each bone's tracks under the index of that newest
 * sequence. The poses are sized by the model's bones, so the skeleton must be complete before the
 * first call. The other functions shape values for such poses or add bones.
 */
#include "sample/models/rig.h"

#include "sample/paint.h"

namespace lumbrix::sample {
namespace {

constexpr std::uint32_t KeyInterval = 50;

template <class T>
void Record(Track<T>& track, const M2& model, const std::vector<Pose>& poses, std::size_t bone,
            T Pose::Joint::*member)
{
    if (track.constant || track.globalSequence >= 0)
        return;
    std::vector<Key<T>> keys;
    for (const Pose& pose : poses) {
        // Spread over the true length, so the last key lands on its end: a length of 1030 has 20
        // intervals, and key 1 falls on 51 instead of 50.
        const std::uint32_t time = model.sequences.back().length * keys.size() / (poses.size() - 1);
        keys.push_back({time, pose.joints[bone].*member});
    }
    // A value that never changes needs one key, or none if it is the rest value.
    if (std::ranges::all_of(keys, [&](const Key<T>& key) { return key.value == keys[0].value; })) {
        // A bone without rotation keys would not turn its normals with its parent.
        if (!std::is_same_v<T, Quaternion> && keys[0].value == Pose::Joint().*member)
            return;
        keys.resize(1);
    }
    track.keys(model.sequences.size() - 1, std::move(keys));
}

} // namespace

Pose& Pose::turn(int bone, Vector3 axis, float degrees)
{
    joints[bone].rotation = Then(joints[bone].rotation, Turn(axis, degrees));
    return *this;
}

void Animate(M2& model, M2Sequence sequence, const std::function<void(Pose&, float)>& posing)
{
    model.sequences.push_back(sequence);
    const std::uint32_t intervals = sequence.length / KeyInterval;
    // One pose more than there are intervals, so that both t = 0 and t = 1 are sampled.
    std::vector<Pose> poses(intervals + 1, {std::vector<Pose::Joint>(model.bones.size())});
    for (std::uint32_t i = 0; i <= intervals; ++i)
        posing(poses[i], static_cast<float>(i) / intervals);

    for (std::size_t i = 0; i < model.bones.size(); ++i) {
        Record(model.bones[i].rotation, model, poses, i, &Pose::Joint::rotation);
        Record(model.bones[i].translation, model, poses, i, &Pose::Joint::shift);
        Record(model.bones[i].scale, model, poses, i, &Pose::Joint::scale);
    }
}

float Curve(float t, std::initializer_list<Vector2> points)
{
    // Needs at least two points. The search stops at the last one, so a later t still uses the
    // final segment.
    const Vector2* next = points.begin() + 1;
    while (next + 1 != points.end() && next->x < t)
        ++next;
    return Mix(next[-1].y, next->y, Step(next[-1].x, next->x, t));
}

void Blink(M2& model, int eyeBone)
{
    constexpr Vector3 Open{1, 1, 1}, Shut{0.9f, 1, 0.08f};
    const int clock = static_cast<int>(model.globalSequences.size());
    model.globalSequences.push_back(3700);
    // Open at both ends of the round, so that the clock restarts without a jump.
    model.bones[eyeBone].scale.globalKeys(clock,
                                          {{0, Open}, {2900, Open}, {2990, Shut}, {3120, Open}});
}

void AddTwins(std::vector<M2Bone>& bones, int first)
{
    const int count = static_cast<int>(bones.size()) - first;
    for (int i = first; i < first + count; ++i) {
        // Parents before `first` are shared, others move along: with first = 5 and count = 3, bone
        // 6 on parent 5 gets twin 9 on parent 8.
        const int parent = bones[i].parent;
        bones.push_back(
            {parent < first ? parent : parent + count, Scaled(bones[i].pivot, {1, -1, 1})});
    }
}

int AddFixedBone(M2& model, int parent, Vector3 pivot, Quaternion rotation)
{
    model.bones.push_back({.parent = parent, .pivot = pivot, .rotation = rotation});
    return static_cast<int>(model.bones.size()) - 1;
}

} // namespace lumbrix::sample
