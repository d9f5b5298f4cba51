/*
 * Flattens a model and what is attached to it into one list of triangles. `InitCommon` gathers the
 * nodes, counts what they draw to reserve memory, then appends each node's vertices, moved by the
 * matrix that `PlacementOf` builds by climbing to the outermost model. The same `initPoseOnly`
 * goes through every step, because vertices and attachment points must come from the same pose to
 * fit together.
 */
#include "export/export_geometry.h"

#include "platform/log.h"
#include "scene/attachment.h"

namespace lumbrix {
namespace {

/// The sequence whose keys turn and size what a bone carries in the rest pose.
constexpr int RestAnim = 15;

Matrix PointPlacement(const Model& model, const ModelAttachment& point, bool initPoseOnly)
{
    const Bone& bone = model.bones[point.bone];
    // The bone's matrix already holds its animated turn and size, so only the point's own position
    // is added.
    if (!initPoseOnly)
        return bone.mat * Matrix::newTranslation(point.pos);

    // A scale of exactly zero would shrink the carried model to a point, so it is taken as no
    // scaling.
    const Vector3 scale = bone.scale.valueAt(RestAnim, 0);
    return Matrix::newTranslation(point.pos) *
           Matrix::fromQuaternion(bone.rot.valueAt(RestAnim, 0)) *
           Matrix::newScale(scale == Vector3() ? Vector3{1, 1, 1} : scale);
}

void CountExportPasses(const Model& model, std::size_t& groupCount, std::size_t& vertexCount)
{
    for (const DrawnPass& drawn : DrawnPasses(model)) {
        ++groupCount;
        vertexCount += drawn.indices.size();
    }
}

void AddExportVertices(const Attachment& node, bool initPoseOnly, ExportMesh& mesh)
{
    const Model& model = *node.model();
    Log("Adding Verticies from {}...", model.name);
    const Matrix placement = PlacementOf(node, initPoseOnly);
    for (const DrawnPass& drawn : DrawnPasses(model)) {
        for (const std::uint16_t index : drawn.indices) {
            // The group is appended after its vertices, so `groups.size()` is the index it is
            // about to get: 0 for the first pass, 1 for the second. Normals are brought back to
            // length 1 because the placement may scale.
            mesh.vertices.push_back({
                .position = placement.transformPoint(ExportPosition(model, index, initPoseOnly)),
                .texCoord = model.origVertices[index].texcoords,
                .normal = Normalized(
                    placement.transformDirection(ExportNormal(model, index, initPoseOnly))),
                .groupIndex = mesh.groups.size(),
                .boneIndex = model.origVertices[index].boneIndices[0],
            });
        }
        // The group keeps a pointer to the model, so the mesh must not be used after the model is
        // gone.
        mesh.groups.push_back({drawn.pass, model.colorsOf(drawn.pass), &model});
    }
}

} // namespace

std::vector<DrawnPass> DrawnPasses(const Model& model)
{
    // The entries refer into the model's passes and indices and hold only while those stay
    // unchanged.
    std::vector<DrawnPass> drawn;
    for (int index = 0; const ModelRenderPass& pass : model.passes) {
        if (model.isDrawn(pass))
            drawn.push_back(
                {index, pass, std::span(model.indices).subspan(pass.indexStart, pass.indexCount)});
        // Hidden passes count as well: if the second of three is hidden, the result carries the
        // indices 0 and 2.
        ++index;
    }
    return drawn;
}

Vector3 ExportPosition(const Model& model, std::size_t vertex, bool initPoseOnly)
{
    return initPoseOnly ? model.origVertices[vertex].pos : model.vertices[vertex];
}

Vector3 ExportNormal(const Model& model, std::size_t vertex, bool initPoseOnly)
{
    return initPoseOnly ? model.origVertices[vertex].normal : model.normals[vertex];
}

Matrix PlacementOf(const Attachment& node, bool initPoseOnly)
{
    // The outermost model keeps its own size whatever the model pane says, as its bones do.
    const Attachment* const parent = node.parent();
    // A parent without a model ends the climb like a missing one, and the node's own scale,
    // position and rotation are then left out.
    if (!parent || !parent->model())
        return {};

    const Model& carrier = *parent->model();
    Matrix placement = PlacementOf(*parent, initPoseOnly);
    // If the carrier lacks this point, the node is placed from the carrier's origin.
    if (const ModelAttachment* point = carrier.attachment(static_cast<AttachmentPoint>(node.id)))
        placement = placement * PointPlacement(carrier, *point, initPoseOnly);
    // The scale stands outside the translation, so it stretches the offset too: at scale 2, a
    // position of {1, 0, 0} ends up 2 away.
    return placement * Matrix::newScale({node.scale, node.scale, node.scale}) *
           Matrix::newTranslation(node.pos) * Matrix::newRotation(node.rot);
}

std::vector<const Attachment*> NodesWithModels(const Attachment& root)
{
    std::vector<const Attachment*> nodes{&root};
    for (const auto& child : root.children()) {
        nodes.push_back(child.get());
        for (const auto& grandchild : child->children())
            nodes.push_back(grandchild.get());
    }
    // Filtering comes last, so a child without a model drops out while its own children stay.
    std::erase_if(nodes, [](const Attachment* node) { return !node->model(); });
    return nodes;
}

ExportMesh InitCommon(const Attachment& root, bool initPoseOnly)
{
    const std::vector<const Attachment*> nodes = NodesWithModels(root);

    Log("Counting Verticies via InitCommon...");
    std::size_t groupCount = 0, vertexCount = 0;
    for (const Attachment* node : nodes)
        CountExportPasses(*node->model(), groupCount, vertexCount);
    Log("Num Verts: {}, Num Faces: {}, Num Groups: {}", vertexCount, vertexCount / 3, groupCount);

    Log("Adding Verticies via InitCommon...");
    ExportMesh mesh;
    mesh.vertices.reserve(vertexCount);
    for (const Attachment* node : nodes)
        AddExportVertices(*node, initPoseOnly, mesh);
    Log("Finished InitCommon Function.");
    return mesh;
}

} // namespace lumbrix
