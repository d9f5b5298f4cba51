#pragma once

#include "data/animated.h"
#include "data/matrix.h"
#include "scene/model/m2_format.h"

namespace lumbrix {

/// A moment of one of a model's sequences.
struct AnimTime {
    int anim = 0;
    std::uint32_t time = 0;
};

struct Bone {
    Bone() = default;
    Bone(const ModelBoneDef& def, const TrackSource& source);

    /// Whether any track interpolates.
    bool moves() const;

    /// Poses this bone, and before it those of its ancestors that are not posed yet. A billboard
    /// turns to face the viewer of the model-view matrix `view`.
    void calcMatrix(std::span<Bone> bones, AnimTime at, const Matrix& view);

    Animated<Vector3> trans;
    AnimatedRotation rot;
    Animated<Vector3> scale;
    Vector3 pivot;
    /// -1 for a root.
    int parent = -1;
    bool billboard = false;
    ModelBoneDef boneDef;

    // The current pose.

    Matrix mat;
    /// What turns normals. It is the identity for a bone without rotation keys, whatever its
    /// parent does.
    Matrix mrot;
    Vector3 transPivot;
    /// The bone is posed for the evaluation under way.
    bool calc = false;
};

/// Makes a root of every bone whose parent is missing, closes a cycle or lies absurdly deep.
void RepairParents(std::span<Bone> bones);

/// Moves each vertex by its bones. One that has none stays where it is.
void SkinVertices(std::span<const ModelVertex> rest, std::span<const Bone> bones,
                  std::span<Vector3> positions, std::span<Vector3> normals);

} // namespace lumbrix
