#pragma once

#include "data/vector.h"
#include "platform/fbx/fbx_scene.h"

namespace lumbrix {

class Model;

/// FBX units for each of the model's.
inline constexpr float FbxScale = 50;

/// A bone's place at rest in the file, from its parent.
Vector3 BoneOffset(const Model& model, int bone);

/// A stack for each animation that has keys, or only for the one of the name `wanted`.
std::vector<fbx::AnimationStack> BuildFbxStacks(const Model& model, std::string_view wanted);

} // namespace lumbrix
