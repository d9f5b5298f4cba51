/*
 * Tells exporters where bones sit relative to their parents and which animations move them.
 */
#include "export/export_skeleton.h"

#include "data/tables.h"
#include "scene/model/model.h"

#include <fmt/core.h>

#include <map>

namespace lumbrix {

Vector3 BonePivot(const Model& model, int bone, bool initPoseOnly)
{
    // A root's parent is negative and counts as the origin, so `GetBonePosition` returns a root's
    // pivot unchanged.
    if (bone < 0)
        return {};
    return initPoseOnly ? model.bones[bone].pivot : model.bones[bone].transPivot;
}

Vector3 GetBonePosition(const Model& model, int bone, bool initPoseOnly)
{
    // Both pivots must be of the same pose: a bone at height 3 under a parent at height 2 gives 1.
    // `bone` itself must be a valid index.
    return BonePivot(model, bone, initPoseOnly) -
           BonePivot(model, model.bones[bone].parent, initPoseOnly);
}

bool BoneHasKeys(const Bone& bone, int anim)
{
    return bone.trans.hasKeys(anim) || bone.rot.hasKeys(anim) || bone.scale.hasKeys(anim);
}

std::vector<NamedAnimation> KeyedAnimations(const Model& model)
{
    std::vector<NamedAnimation> animations;
    std::map<std::string, int> animNameCounts;
    for (int anim = 0; anim < std::ssize(model.anims); ++anim) {
        if (std::ranges::none_of(model.bones,
                                 [anim](const Bone& bone) { return BoneHasKeys(bone, anim); }))
            continue;
        const auto id = static_cast<int>(model.anims[anim].animID);
        std::string name = animdb.nameOf(id, fmt::format("Unknown_{}", id));
        // Counts are kept under the unnumbered name, and the old count is the suffix: the first
        // Stand reads 0 and stays bare, the third reads 2.
        if (const int earlier = animNameCounts[name]++; earlier > 0)
            name += std::to_string(earlier);
        animations.push_back({anim, std::move(name)});
    }
    return animations;
}

} // namespace lumbrix
