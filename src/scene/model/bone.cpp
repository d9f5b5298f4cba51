/*
 * Poses a skeleton and skins vertices with it. Bones name their parents by index into one shared
 * span, so `RepairParents` has to run before posing: `calcMatrix` climbs by recursion and checks
 * neither the upper bound nor for cycles. It leaves `mat` and `mrot` in the bone, and
 * `SkinVertices` blends these per vertex. `calc` has to be cleared before each new evaluation, or
 * bones keep their old pose.
 */
#include "scene/model/bone.h"

#include "data/axes.h"

namespace lumbrix {

namespace {

/// Bounds the recursion of `Bone::calcMatrix`; real skeletons are a few dozen bones deep.
constexpr int MaxBoneDepth = 256;

/// Climbs from a bone until it passes a root (-1), returns to the bone or has gone too deep.
int ClimbFrom(std::span<const Bone> bones, int start)
{
    int ancestor = bones[start].parent;
    for (int depth = 0; depth < MaxBoneDepth && ancestor >= 0 && ancestor != start; ++depth)
        ancestor = bones[ancestor].parent;
    return ancestor;
}

// With an identity view, column 1 becomes (0, 1, 0), the viewer's up, and column 2 (-1, 0, 0), the
// viewer's left. Column 0 and the translation stay.
void FaceViewer(Matrix& transform, const Matrix& view)
{
    for (int axis = 0; axis < 3; ++axis) {
        transform.m[axis][1] = view.m[1][axis];
        transform.m[axis][2] = -view.m[0][axis];
    }
}

} // namespace

Bone::Bone(const ModelBoneDef& def, const TrackSource& source)
    : pivot(ConvertPositionAxes(def.pivot)), parent(def.parent),
      billboard(def.flags & ModelBoneDef::Billboard), boneDef(def), transPivot(pivot)
{
    trans.load(def.trans, source);
    trans.applyToKeys(ConvertPositionAxes);
    rot.load(def.rot, source);
    rot.applyToKeys(ConvertQuaternionAxes);
    scale.load(def.scale, source);
    scale.applyToKeys(ConvertScaleAxes);
}

bool Bone::moves() const
{
    return trans.type != Interpolation::None || rot.type != Interpolation::None ||
           scale.type != Interpolation::None;
}

void Bone::calcMatrix(std::span<Bone> bones, AnimTime at, const Matrix& view)
{
    if (calc)
        return;

    const bool rotates = rot.hasKeys(at.anim);
    mrot = rotates ? Matrix::fromQuaternion(rot.valueAt(at.anim, at.time)) : Matrix();
    // On a point, the finished product acts from right to left: pivot to the origin, scale,
    // rotation, then back with the translation added. The shift by `-pivot` is multiplied in last
    // so that a billboard, too, turns about its pivot.
    mat = Matrix::newTranslation(pivot + trans.valueAt(at.anim, at.time)) * mrot;
    if (scale.hasKeys(at.anim))
        mat.multiplyAssign(Matrix::newScale(scale.valueAt(at.anim, at.time)));
    if (billboard)
        FaceViewer(mat, view);
    mat.multiplyAssign(Matrix::newTranslation(-pivot));

    if (parent >= 0) {
        Bone& above = bones[parent];
        above.calcMatrix(bones, at, view);
        mat = above.mat * mat;
        if (rotates)
            mrot = above.mrot * mrot;
    }
    transPivot = mat.transformPoint(pivot);
    calc = true;
}

void RepairParents(std::span<Bone> bones)
{
    const int count = static_cast<int>(bones.size());
    // Has to come first, because `ClimbFrom` uses these values as indices unchecked.
    for (Bone& bone : bones) {
        if (bone.parent < 0 || bone.parent >= count)
            bone.parent = -1;
    }
    // Cycles first, so that a bone which only hangs on one keeps its parent.
    for (int i = 0; i < count; ++i) {
        if (ClimbFrom(bones, i) == i)
            bones[i].parent = -1;
    }
    // A bone with 256 ancestors keeps its parent; one that has 257 when its turn comes becomes a
    // root.
    for (int i = 0; i < count; ++i) {
        if (ClimbFrom(bones, i) >= 0)
            bones[i].parent = -1;
    }
}

void SkinVertices(std::span<const ModelVertex> rest, std::span<const Bone> bones,
                  std::span<Vector3> positions, std::span<Vector3> normals)
{
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const ModelVertex& vertex = rest[i];
        Vector3 position, normal;
        bool weighted = false;
        for (std::size_t k = 0; k < vertex.weights.size(); ++k) {
            if (vertex.weights[k] == 0)
                continue;
            const Bone& bone = bones[vertex.boneIndices[k]];
            const float weight = static_cast<float>(vertex.weights[k]) / ModelVertex::FullWeight;
            position += bone.mat.transformPoint(vertex.pos) * weight;
            normal += bone.mrot.transformPoint(vertex.normal) * weight;
            weighted = true;
        }
        positions[i] = weighted ? position : vertex.pos;
        // Two unit normals at right angles, blended half and half, have length 0.71, hence the
        // normalizing.
        normals[i] = weighted ? Normalized(normal) : vertex.normal;
    }
}

} // namespace lumbrix
