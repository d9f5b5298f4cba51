#pragma once

// A world object's files as checked plain data. Reading needs neither GL nor the archives.

#include "platform/bytes.h"
#include "scene/world/wmo_format.h"

#include <string>

namespace lumbrix {

class Model;
class ModelManager;

struct WMOMaterial : WMOMaterialRecord {
    /// The GL texture name, once a `WMO` has loaded it.
    std::uint32_t texture = 0;
};

/// Its position is in the program's axes.
struct WMOLight : WMOLightRecord {
    /// The colour times the intensity.
    Vector4 diffuse;
};

/// Its position is in the program's axes and its start is a distance.
struct WMOFog : WMOFogRecord {
    Vector4 colourF;
};

/// A model placed in the object. Its position is in the program's axes, its rotation is not.
struct WMODoodad : WMODoodadRecord {
    std::string modelName;
    /// Null until loaded; it belongs to the object's model manager.
    Model* model = nullptr;

    // How an indoor group lights it: from the direction of the nearest light, in its own colour.
    int lightIndex = 0;
    Vector3 lightDelta;
    Vector3 lightColour;

    void loadModel(ModelManager& manager);
    void unloadModel(ModelManager& manager);
    void draw() const;
};

/// A run of the object's doodads that is shown as a whole.
struct WMODoodadSet {
    std::string name;
    std::uint32_t start = 0, count = 0;

    bool contains(std::size_t doodad) const { return doodad >= start && doodad - start < count; }
};

/// The root file. The lists hold what the file really has, which may be less than `header` says.
struct WMORootData {
    WMOHeader header{};
    std::vector<WMOMaterial> materials;
    /// One for each material.
    std::vector<std::string> textureNames;
    std::vector<WMOGroupInfo> groupInfos;
    Bytes groupNames;
    std::vector<WMOLight> lights;
    std::vector<std::string> doodadNames;
    std::vector<WMODoodad> doodads;
    std::vector<WMODoodadSet> doodadSets;
    std::vector<WMOPortal> portals;
    std::vector<WMOPortalRef> portalRefs;
    std::vector<WMOFog> fogs;

    /// Null when the batch names a material that the object does not have.
    const WMOMaterial* materialOf(const WMOBatch& batch) const
    {
        return batch.material < materials.size() ? &materials[batch.material] : nullptr;
    }
};

/// The triangles of a group, in the file's axes. Every batch is whole triangles within `indices`,
/// and their indices lie between its `minIndex` and `maxIndex`, which are vertices.
struct WMOGeometry {
    std::vector<Vector3> vertices;
    /// One for each vertex.
    std::vector<Vector3> normals;
    std::vector<Vector2> texCoords;
    /// One for each vertex when `hasVertexColours`.
    std::vector<WMOColour> vertexColours;
    bool hasVertexColours = false;
    std::vector<std::uint16_t> indices;
    std::vector<WMOTriangleMaterial> triangleMaterials;
    std::vector<WMOBatch> batches;

    std::span<const std::uint16_t> indicesOf(const WMOBatch& batch) const
    {
        return std::span(indices).subspan(batch.startIndex, batch.count);
    }
};

/// A group file.
struct WMOGroupData : WMOGeometry {
    std::string name, description;
    /// An index into the root's fogs, or -1.
    int fog = -1;
    /// Indices into the root's doodads.
    std::vector<std::uint16_t> doodadRefs;

    // In the program's axes: the corners that the file states, and what the vertices really fill.
    Vector3 boundsA, boundsB;
    Vector3 vertexMin, vertexMax, center;
    float radius = 0;
};

/// Takes what is whole and leaves out the rest.
WMORootData ReadWMORoot(ByteView file);

/// Throws `FormatError` when the triangles cannot be trusted.
WMOGroupData ReadWMOGroup(ByteView file, const WMORootData& root);

/// "World\Inn.wmo" and 3 give "World\Inn_003.wmo".
std::string WMOGroupFileName(std::string_view rootName, int index);

} // namespace lumbrix
