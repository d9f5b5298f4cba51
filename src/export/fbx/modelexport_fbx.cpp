/*
 * Builds a whole FBX scene in memory from one model at rest, then saves it in a single call.
 * Control points and bones are added one for one in the model's order, so triangles, parents and
 * weights can use the model's own indices. The options serve only the log here, and attached
 * models are not written.
 */
#include "export/fbx/modelexport_fbx.h"

#include "export/export_geometry.h"
#include "export/export_textures.h"
#include "export/fbx/fbx_animation.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

constexpr double Ambient = 0.7;
constexpr double SkeletonSize = 5000;

fbx::Double3 Widened(Vector3 v)
{
    return {v.x, v.y, v.z};
}

void AddControlPoints(fbx::Mesh& mesh, const Model& model)
{
    // Takes every vertex, even those that only hidden passes use, since leaving one out would
    // shift the indices of the rest.
    for (const ModelVertex& vertex : model.origVertices) {
        mesh.positions.push_back(Widened(vertex.pos * FbxScale));
        mesh.normals.push_back(Widened(vertex.normal));
        // Turns the vertical texture coordinate over: 0.25 becomes 0.75.
        mesh.uvs.push_back({vertex.texcoords.x, 1 - vertex.texcoords.y});
    }
}

void AddPasses(fbx::Scene& scene, const Model& model, const fs::path& folder)
{
    // Shared by all passes, so two passes with one texture refer to one image.
    TextureFiles textures;
    for (const auto& [index, pass, indices] : DrawnPasses(model)) {
        // Relies on an index count that is a multiple of three.
        for (std::size_t corner = 0; corner < indices.size(); corner += 3) {
            scene.mesh.triangles.push_back(
                {indices[corner], indices[corner + 1], indices[corner + 2]});
            // The material is appended after the triangles, so the present size is its index. It
            // can differ from the number in its name: with pass 1 hidden, pass 2 is material 1.
            scene.mesh.materials.push_back(static_cast<std::int32_t>(scene.materials.size()));
        }
        scene.materials.push_back({.name = fmt::format("{}_{}", scene.name, index),
                                   .ambient = {Ambient, Ambient, Ambient},
                                   .texture = textures.save(model, pass, index, folder)});
    }
}

Vector3 BonePosition(const Model& model, int bone)
{
    // Sums the offsets that the file gets instead of reading the pivot, so that the small shift
    // `BoneOffset` may add is included and both places agree.
    Vector3 position;
    for (; bone >= 0; bone = model.bones[bone].parent)
        position += BoneOffset(model, bone);
    return position;
}

void AddBones(fbx::Scene& scene, const Model& model)
{
    for (int index = 0; const Bone& bone : model.bones) {
        const std::string role(model.keyBoneName(index));
        scene.bones.push_back({
            .name = scene.name + "_bone_" + (role.empty() ? std::to_string(index) : role),
            .parent = bone.parent,
            .offset = Widened(BoneOffset(model, index) * FbxScale),
            .position = Widened(BonePosition(model, index) * FbxScale),
        });
        ++index;
    }

    // What has both a parent and a child is a limb.
    for (const Bone& bone : model.bones) {
        // Runs once all bones exist, as it writes to the parent's entry. Several children just set
        // the same length again.
        if (bone.parent >= 0 && model.bones[bone.parent].parent >= 0)
            scene.bones[bone.parent].limbLength =
                BoneOffset(model, bone.parent).length() * SkeletonSize;
    }
}

void AddWeights(std::vector<fbx::Bone>& bones, const Model& model)
{
    for (std::int32_t point = 0; const ModelVertex& vertex : model.origVertices) {
        for (std::size_t slot = 0; slot < vertex.weights.size(); ++slot) {
            const std::size_t index = vertex.boneIndices[slot];
            // Bone 0 with weight 0 is skipped as an empty slot, and so is an index beyond the
            // skeleton.
            if ((index == 0 && vertex.weights[slot] == 0) || index >= bones.size())
                continue;

            // Readers keep one weight for a point, so the slots that name one bone are summed.
            fbx::Bone& bone = bones[index];
            // Points come in ascending order, so the last entry shows whether this bone already
            // has the point. Two slots of half the full weight on one bone become one entry of 1.
            if (bone.points.empty() || bone.points.back() != point) {
                bone.points.push_back(point);
                bone.weights.push_back(0);
            }
            bone.weights.back() += vertex.weights[slot] / double{ModelVertex::FullWeight};
        }
        ++point;
    }
}

} // namespace

void ExportM2toFBX(const Model& model, const fs::path& path, const ExportOptions& options,
                   std::string_view animationName)
{
    LogExportSettings("FBX", model.modelName, path.native(), options, &model);

    // Only an .fbx ending is cut off: "bear.fbx" names the scene "bear", while "bear.v2" stays
    // whole.
    fbx::Scene scene{
        .info = {.title = "WMOtoFBX scene",
                 .subject = "lumbrix export file.",
                 .author = "lumbrix",
                 .keywords = "lumbrix, korvessa, WMO",
                 .revision = "rev. 1.0"},
        .name = EndsWithNoCase(path.native(), ".fbx") ? path.stem() : path.filename(),
        .skeletonSize = SkeletonSize,
        .stacks = BuildFbxStacks(model, animationName),
    };
    AddControlPoints(scene.mesh, model);
    // This already writes the images, next to the target file and before it.
    AddPasses(scene, model, path.parent_path());
    AddBones(scene, model);
    // Must follow `AddBones`: with no bones in the scene yet, every slot would count as out of
    // range and be dropped silently.
    AddWeights(scene.bones, model);
    fbx::Save(scene, path);
}

} // namespace lumbrix
