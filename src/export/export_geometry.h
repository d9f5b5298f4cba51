#pragma once

// The geometry that exporters write. Nothing here touches the GL, so exporting leaves the view as
// it was.

#include "scene/model/model.h"

namespace lumbrix {

class Attachment;

struct DrawnPass {
    /// Among all of the model's passes, the hidden ones too.
    int index;
    const ModelRenderPass& pass;
    /// Three for each triangle, into the model's vertices.
    std::span<const std::uint16_t> indices;
};

/// The passes that the view draws at present, in its order.
std::vector<DrawnPass> DrawnPasses(const Model& model);

/// A vertex in the rest pose, or else in the pose that the model was last given.
Vector3 ExportPosition(const Model& model, std::size_t vertex, bool initPoseOnly);
Vector3 ExportNormal(const Model& model, std::size_t vertex, bool initPoseOnly);

/// Takes the vertices of a node's model to where they are on the outermost model that carries it.
Matrix PlacementOf(const Attachment& node, bool initPoseOnly);

/// Those of `root`, its children and its grandchildren that show a model, each before its children.
std::vector<const Attachment*> NodesWithModels(const Attachment& root);

struct ExportVertex {
    Vector3 position;
    Vector2 texCoord;
    Vector3 normal;
    std::size_t groupIndex;
    /// The first of the vertex's four bones, in the model of its group.
    std::uint8_t boneIndex;
};

struct ExportGroup {
    ModelRenderPass pass;
    PassColors colors;
    const Model* model;
};

/// Every three vertices are a triangle, and the vertices of a group follow each other.
struct ExportMesh {
    std::size_t faceCount() const { return vertices.size() / 3; }

    std::vector<ExportVertex> vertices;
    std::vector<ExportGroup> groups;
};

/// What is drawn of the models of `NodesWithModels`, as one mesh.
ExportMesh InitCommon(const Attachment& root, bool initPoseOnly);

} // namespace lumbrix
