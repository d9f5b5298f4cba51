#pragma once

#include "data/vector.h"

#include <string>
#include <vector>

namespace lumbrix {

struct Bone;
class Model;

/// A bone's pivot in the rest pose, or else in the model's last pose. The origin for no bone.
Vector3 BonePivot(const Model& model, int bone, bool initPoseOnly);
/// Where a bone's pivot is from its parent's, or from the origin.
Vector3 GetBonePosition(const Model& model, int bone, bool initPoseOnly = true);

bool BoneHasKeys(const Bone& bone, int anim);

struct NamedAnimation {
    int index;
    std::string name;
};

/// The animations in which a bone has keys. Names that repeat are numbered: Stand, Stand1, Stand2.
std::vector<NamedAnimation> KeyedAnimations(const Model& model);

} // namespace lumbrix
