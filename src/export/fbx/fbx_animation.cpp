#include "export/fbx/fbx_animation.h"

#include "export/export_skeleton.h"
#include "export/rotations.h"
#include "scene/model/model.h"

namespace lumbrix {
namespace {

/// Turns rotations into angles that follow on from each other. Angles are interpolated as plain
/// numbers, so a step from 179 to -179 degrees would spin the bone round.
class EulerPath {
public:
    Vector3 next(Quaternion rotation)
    {
        // Bones turn by the conjugate of their keys.
        rotation.normalize();
        const Vector3 angles = MatrixToEuler(QuaternionToMatrix(rotation)) * -ToDegrees(1);
        if (!last)
            return last.emplace(angles);

        const Vector3 direct = nearLast(angles);
        const Vector3 overThePole = nearLast({angles.x + 180, 180 - angles.y, angles.z + 180});
        const bool isDirect =
            (direct - *last).lengthSquared() <= (overThePole - *last).lengthSquared();
        return last.emplace(isDirect ? direct : overThePole);
    }

private:
    Vector3 nearLast(Vector3 angles) const
    {
        const Vector3 step = angles - *last;
        const auto wholeTurns = [](float degrees) { return std::round(degrees / 360) * 360; };
        return angles - Vector3{wholeTurns(step.x), wholeTurns(step.y), wholeTurns(step.z)};
    }

    std::optional<Vector3> last;
};

template <class Track, class Value, class Convert>
void AddCurves(fbx::AnimationStack& stack, fbx::Curves curves, const Track& track, int anim,
               Value rest, Convert convert)
{
    if (track.sizes == 0)
        return;

    const auto addKey = [&](std::uint32_t time, const auto& value) {
        const auto [x, y, z] = convert(value);
        curves.times.push_back(time);
        curves.values[0].push_back(x);
        curves.values[1].push_back(y);
        curves.values[2].push_back(z);
    };
    const auto keys = track.playedKeys(anim);
    for (std::size_t key = 0; key < keys.size(); ++key) {
        if (curves.times.empty() || keys.time(key) > curves.times.back())
            addKey(keys.time(key), keys.value(key));
    }
    // Without a key, 3D tools would keep what another animation left in the channel.
    if (keys.empty())
        addKey(0, rest);

    curves.linear = track.type == Interpolation::Linear;
    stack.curves.push_back(std::move(curves));
}

fbx::AnimationStack BuildStack(const Model& model, int anim, std::string name)
{
    using enum fbx::Channel;
    fbx::AnimationStack stack{std::move(name), model.anims[anim].length()};
    for (int index = 0; const Bone& bone : model.bones) {
        const Vector3 offset = BoneOffset(model, index);
        EulerPath path;
        AddCurves(stack, {index, Translation}, bone.trans, anim, Vector3(),
                  [&](Vector3 move) { return (move + offset) * FbxScale; });
        AddCurves(stack, {index, Rotation}, bone.rot, anim, Quaternion(),
                  [&](Quaternion turn) { return path.next(turn); });
        AddCurves(stack, {index, Scaling}, bone.scale, anim, Vector3{1, 1, 1}, std::identity());
        ++index;
    }
    return stack;
}

} // namespace

Vector3 BoneOffset(const Model& model, int bone)
{
    const Bone& child = model.bones[bone];
    Vector3 offset = GetBonePosition(model, bone);

    // Blender welds a bone that stands exactly above its parent to it, and then ignores the bone's
    // translation keys. A step aside that nobody can see keeps it free.
    constexpr float StepAside = 1e-4f;
    if (child.parent >= 0 && child.trans.sizes > 0 && offset.y > 0 &&
        std::hypot(offset.x, offset.z) < StepAside)
        offset.x = StepAside;
    return offset;
}

std::vector<fbx::AnimationStack> BuildFbxStacks(const Model& model, std::string_view wanted)
{
    std::vector<fbx::AnimationStack> stacks;
    for (auto& [anim, name] : KeyedAnimations(model)) {
        if (wanted.empty() || wanted == name)
            stacks.push_back(BuildStack(model, anim, std::move(name)));
    }
    return stacks;
}

} // namespace lumbrix
