// The file's first bone is a root of its own, so the model's bone b is its bone b + 1.

#include "export/export_skeleton.h"
#include "export/m3/m3_export.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

/// Every other attachment point is a "Ref_Hardpoint".
constexpr std::pair<int, const char*> M3AttachmentRefNames[] = {
    {1, "Ref_Weapon Right"}, {2, "Ref_Weapon Left"}, {15, "Ref_Target"},   {16, "Ref_Target"},
    {18, "Ref_Head"},        {19, "Ref_Origin"},     {20, "Ref_Overhead"}, {34, "Ref_Center"},
};

const char* RefNameOf(AttachmentPoint point)
{
    for (const auto& [id, name] : M3AttachmentRefNames) {
        if (id == static_cast<int>(point))
            return name;
    }
    return "Ref_Hardpoint";
}

// The number counts the file's bones, root included. M3SequenceData makes its ids from the same
// kind, number and field; if the two differed, a track would not find its bone.
M3Bone NewBone(M3Export& job, std::size_t number, const std::string& suffix)
{
    M3Bone bone{.name = job.file.WriteM3String(job.baseName + suffix)};
    bone.translation.head.id = M3AnimId(M3IdKind::Bone, number, M3Bone::Translation);
    bone.rotation.head.id = M3AnimId(M3IdKind::Bone, number, M3Bone::Rotation);
    bone.scale.head.id = M3AnimId(M3IdKind::Bone, number, M3Bone::Scale);
    bone.visibility.head.id = M3AnimId(M3IdKind::Bone, number, M3Bone::Visibility);
    return bone;
}

M3Bone RootBone(M3Export& job)
{
    M3Bone root = NewBone(job, 0, "_Bone_Root");
    // A turn of -90 degrees about z, as the sine and cosine of -45 degrees are -0.7071 and 0.7071.
    // Models whose name begins with "item", in upper or lower case, keep the default rotation.
    if (!StartsWithNoCase(job.model.modelName, "item"))
        root.rotation.initial = {0, 0, -std::sqrt(0.5f), std::sqrt(0.5f)};
    root.scale.initial *= job.options.boundScale;
    return root;
}

/// Those that move a vertex, with their ancestors and the root.
std::uint32_t CountSkinningBones(const Model& model)
{
    std::vector<bool> used(model.bones.size());
    for (const ModelVertex& vertex : model.origVertices) {
        for (std::size_t slot = 0; slot < vertex.weights.size(); ++slot) {
            int bone = vertex.weights[slot] != 0 ? vertex.boneIndices[slot] : -1;
            // Climbing stops at a marked bone, since its ancestors were marked with it. With bone
            // 2 under 1 under 0 and a single vertex on bone 2, all three are marked and the result
            // is 3 + 1 = 4.
            for (; bone >= 0 && !used[bone]; bone = model.bones[bone].parent)
                used[bone] = true;
        }
    }
    return std::count(used.begin(), used.end(), true) + 1;
}

} // namespace

void WriteM3Bones(M3Export& job)
{
    // Tests the same keys as M3SequenceData::addBones, so a field is flagged as animated exactly
    // when one of the chosen sequences has a track for it.
    const auto isAnimated = [&job](const auto& track) {
        return std::ranges::any_of(job.animations, [&](const M3ChosenAnimation& animation) {
            return !track.keys(animation.index).empty();
        });
    };

    std::vector<M3Bone> bones{RootBone(job)};
    for (int index = 0; const Bone& source : job.model.bones) {
        const std::string_view role = job.model.keyBoneName(index);
        M3Bone& bone = bones.emplace_back(NewBone(
            job, index + 1, fmt::format("_Bone{}{}{}", index, role.empty() ? "" : "_", role)));
        // A bone with parent -1 hangs from the added root, number 0.
        bone.parent = static_cast<std::int16_t>(source.parent + 1);
        // The increment belongs here, in the last use of index, as the name and number above need
        // the value before it.
        bone.translation.initial = InFileAxes(GetBonePosition(job.model, index++));
        bone.translation.head.setAnimated(isAnimated(source.trans));
        bone.rotation.head.setAnimated(isAnimated(source.rot));
        bone.scale.head.setAnimated(isAnimated(source.scale));
    }
    job.file.model.bones = job.file.write(bones);
    job.file.model.skinningBones = CountSkinningBones(job.model);
}

void WriteM3Attachments(M3Export& job)
{
    constexpr std::uint16_t NoLookup = 0xFFFF;
    M3Names names;
    std::vector<M3Attachment> attachments;
    for (const ModelAttachment& point : job.model.atts) {
        // Points that the table does not list share one name, and two ids are both "Ref_Target",
        // so the names must be made unique.
        attachments.push_back({.name = job.file.WriteM3String(names.unique(RefNameOf(point.id))),
                               .bone = static_cast<std::uint32_t>(point.bone + 1)});
    }
    job.file.model.attachments = job.file.write(attachments);
    job.file.model.attachmentLookup = job.file.write(std::vector(attachments.size(), NoLookup));
}

void WriteM3BindPose(M3Export& job)
{
    // Starts with one default matrix for the root, so that matrix b + 1 belongs to the model's
    // bone b. The others undo the pivot: a converted pivot of (1, 2, 3) gives the translation (-1,
    // -2, -3, 1).
    std::vector<M3InverseBindMatrix> matrices(1);
    for (const Bone& bone : job.model.bones)
        matrices.push_back({.translation = WithW(-InFileAxes(bone.pivot), 1)});
    job.file.model.inverseBindMatrices = job.file.write(matrices);
}

} // namespace lumbrix
