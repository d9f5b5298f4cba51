/*
 * Turns a scene into the records of the Objects list, then into the Connections list that ties
 * them together. Each object takes its id from `lastId`, mostly through newObject, which also
 * notes what the object hangs from; the notes gather in `connections`, so writeConnections must
 * run after writeObjects. A record closes when the result of `out.open` is destroyed, so the
 * braces in these methods decide which record lies inside which. The skeleton fills `boneIds`,
 * which the skin and the curves then index by bone number. That table is never cleared, so one
 * writer serves one scene.
 */
#include "platform/fbx/object_writer.h"

#include <algorithm>

namespace lumbrix::fbx {
namespace {

// `lastId` is raised before it is given out, so the first object gets 1 and 0 stays free for the
// scene itself.
constexpr Id SceneRoot = 0;

/// A parent's scale acts on its children as in a plain product of matrices.
constexpr std::int32_t InheritRSrs = 1;

constexpr std::int32_t FineSmoothness = 3;

constexpr std::int32_t LinearKeys = 0x4;
constexpr std::int32_t CubicKeysWithAutoTangents = 0x108;

/// Two slopes, then the weights and the velocities as pairs of 16 bits: both weights a third.
constexpr std::array<std::uint32_t, 4> DefaultTangents = {0, 0, 0x0D050D05, 0};

struct ChannelNames {
    const char* node;
    const char* property;
};

/// In the order of `Channel`.
constexpr ChannelNames Channels[] = {
    {"T", "Lcl Translation"}, {"R", "Lcl Rotation"}, {"S", "Lcl Scaling"}};
constexpr std::array Axes = {"d|X", "d|Y", "d|Z"};

/// Column by column.
std::array<double, 16> TranslationMatrix(const Double3& v, double sign)
{
    // The shift lands in elements 12 to 14. A sign of -1 gives the inverse matrix, which holds
    // only because nothing is turned or scaled.
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, sign * v[0], sign * v[1], sign * v[2], 1};
}

} // namespace

std::string ClassedName(std::string_view name, std::string_view className)
{
    // The length is given because the separator starts with a zero byte, at which a plain C string
    // would end. "Hips" and "Model" give 4 + 2 + 5 = 11 bytes.
    return std::string(name).append("\0\1", 2).append(className);
}

void ObjectWriter::writeObjects(const Scene& scene)
{
    const auto objects = out.open("Objects");
    const Id model = writeModel(SceneRoot, scene.name, "Mesh", {});
    const Id geometry = writeGeometry(model, scene.mesh);
    // Triangles name their material by its place among those connected to the model, so the
    // materials must keep the scene's order.
    for (const Material& material : scene.materials)
        writeMaterial(model, material);
    writeSkeleton(scene);
    writeSkin(geometry, scene.bones);
    for (const AnimationStack& stack : scene.stacks)
        writeStack(stack);
}

void ObjectWriter::writeConnections()
{
    const auto list = out.open("Connections");
    for (const auto& [from, to, property] : connections) {
        if (property)
            out.leaf("C", "OP", from, to, property);
        else
            out.leaf("C", "OO", from, to);
    }
}

Id ObjectWriter::newObject(Id owner, const char* property)
{
    // Only the pointer to `property` is kept, so the text must last until writeConnections has
    // run; the callers pass string literals or entries of the constant tables.
    connections.push_back({++lastId, owner, property});
    return lastId;
}

Id ObjectWriter::writeModel(Id parent, const std::string& name, const char* type,
                            const Double3& offset)
{
    const Id id = newObject(parent);
    const auto model = out.open("Model", id, ClassedName(name, "Model"), type);
    // The C++ type of a value chooses its type in the file: turning a literal 0 into 0.0 would
    // change an integer into a double.
    out.leaf("Version", 232);
    {
        const auto properties = out.open("Properties70");
        out.leaf("P", "InheritType", "enum", "", "", InheritRSrs);
        out.leaf("P", "DefaultAttributeIndex", "int", "Integer", "", 0);
        out.leaf("P", "Lcl Translation", "Lcl Translation", "", "A", offset[0], offset[1],
                 offset[2]);
    }
    out.leaf("Shading", true);
    out.leaf("Culling", "CullingOff");
    return id;
}

Id ObjectWriter::writeGeometry(Id model, const Mesh& mesh)
{
    // The last corner of a polygon is marked by inverting its bits.
    auto corners = mesh.triangles;
    // The triangle 4, 7, 9 is stored as 4, 7, -10. Inverting, unlike negating, also marks corner
    // 0, which becomes -1. The mesh is const, hence the copy.
    for (auto& triangle : corners)
        triangle.back() = ~triangle.back();

    const Id id = newObject(model);
    const auto geometry = out.open("Geometry", id, ClassedName("", "Geometry"), "Mesh");
    out.leaf("GeometryVersion", 124);
    out.leaf("Smoothness", FineSmoothness);
    out.leaf("Vertices", ArrayOf<double>(mesh.positions));
    out.leaf("PolygonVertexIndex", ArrayOf<std::int32_t>(corners));
    writeLayers(mesh);
    return id;
}

void ObjectWriter::writeLayers(const Mesh& mesh)
{
    std::vector<const char*> types;
    // Each element is the only one of its type: the 0 it opens with is its index, not an object
    // id, and TypedIndex in the Layer record refers to it.
    const auto element = [&](const char* type, const char* name, const char* mapping,
                             const char* reference, const char* field, auto values) {
        const auto record = out.open(types.emplace_back(type), 0);
        out.leaf("Version", 101);
        out.leaf("Name", name);
        out.leaf("MappingInformationType", mapping);
        out.leaf("ReferenceInformationType", reference);
        out.leaf(field, values);
    };
    element("LayerElementNormal", "", "ByVertice", "Direct", "Normals",
            ArrayOf<double>(mesh.normals));
    element("LayerElementUV", "DiffuseUV", "ByVertice", "Direct", "UV", ArrayOf<double>(mesh.uvs));
    element("LayerElementMaterial", "", "ByPolygon", "IndexToDirect", "Materials",
            ArrayOf<std::int32_t>(mesh.materials));

    const auto layer = out.open("Layer", 0);
    out.leaf("Version", 100);
    for (const char* type : types) {
        const auto entry = out.open("LayerElement");
        out.leaf("Type", type);
        out.leaf("TypedIndex", 0);
    }
}

void ObjectWriter::writeMaterial(Id model, const Material& material)
{
    const Id id = newObject(model);
    {
        const auto record = out.open("Material", id, ClassedName(material.name, "Material"), "");
        out.leaf("Version", 102);
        out.leaf("ShadingModel", "phong");
        out.leaf("MultiLayer", 0);
        const auto properties = out.open("Properties70");
        const auto [red, green, blue] = material.ambient;
        out.leaf("P", "AmbientColor", "Color", "", "A", red, green, blue);
        out.leaf("P", "DiffuseColor", "Color", "", "A", 1.0, 1.0, 1.0);
    }

    const std::string fileName = material.texture.filename();
    const auto texture =
        out.open("Texture", newObject(id, "DiffuseColor"), ClassedName(fileName, "Texture"), "");
    out.leaf("Type", "TextureVideoClip");
    out.leaf("Version", 202);
    out.leaf("TextureName", ClassedName(fileName, "Texture"));
    out.leaf("FileName", material.texture.native());
    out.leaf("RelativeFilename", fileName);
    out.leaf("ModelUVTranslation", 0.0, 0.0);
    out.leaf("ModelUVScaling", 1.0, 1.0);
    const auto properties = out.open("Properties70");
    // Must match the name that writeLayers gives the UV element, by which the texture finds its
    // coordinates.
    out.leaf("P", "UVSet", "KString", "", "", "DiffuseUV");
    out.leaf("P", "UseMaterial", "bool", "", "", 1);
}

void ObjectWriter::writeSkeleton(const Scene& scene)
{
    const Id root = writeModel(SceneRoot, scene.name, "Root", {});
    writeSkeletonAttribute(root, scene.name, "Root", "Size", scene.skeletonSize);

    // A parent may come after its child, so the ids are known before the first is written.
    constexpr Id ObjectsPerBone = 2;
    // Each bone takes two ids, first for its model and then for its attribute. With `lastId` at 6,
    // bones 0, 1 and 2 get 7, 9 and 11. The loop below must use up exactly these, in this order:
    // one more newObject call per bone would tie parents, skin and curves to the wrong objects.
    for (std::size_t i = 0; i < scene.bones.size(); ++i)
        boneIds.push_back(lastId + 1 + static_cast<Id>(i) * ObjectsPerBone);

    for (const Bone& bone : scene.bones) {
        const char* const type = bone.limbLength ? "Limb" : "LimbNode";
        const Id model =
            writeModel(bone.parent < 0 ? root : boneIds[bone.parent], bone.name, type, bone.offset);
        writeSkeletonAttribute(model, bone.name, type, bone.limbLength ? "LimbLength" : "Size",
                               bone.limbLength.value_or(scene.skeletonSize));
    }
}

void ObjectWriter::writeSkeletonAttribute(Id model, const std::string& name, const char* type,
                                          const char* measure, double value)
{
    const auto attribute =
        out.open("NodeAttribute", newObject(model), ClassedName(name, "NodeAttribute"), type);
    out.leaf("TypeFlags", "Skeleton");
    const auto properties = out.open("Properties70");
    out.leaf("P", measure, "double", "Number", "", value);
}

void ObjectWriter::writeSkin(Id geometry, const std::vector<Bone>& bones)
{
    const Id skin = newObject(geometry);
    {
        const auto record = out.open("Deformer", skin, ClassedName("", "Deformer"), "Skin");
        out.leaf("Version", 101);
    }
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Id id = newObject(skin);
        // A cluster has two connections: newObject hangs it from the skin, and this one runs from
        // the bone to the cluster, telling which bone drives it.
        connections.push_back({boneIds[i], id});
        const auto cluster = out.open("Deformer", id, ClassedName("", "SubDeformer"), "Cluster");
        out.leaf("Version", 100);
        out.leaf("Mode", "Total1");
        out.leaf("Indexes", ArrayOf<std::int32_t>(bones[i].points));
        out.leaf("Weights", ArrayOf<double>(bones[i].weights));
        // The file holds the mesh's transform as seen from the bone.
        out.leaf("Transform", ArrayOf<double>(TranslationMatrix(bones[i].position, -1)));
        // For a bone at (0, 10, 0) the two matrices shift y by -10 and by 10, so they cancel out
        // and the mesh itself stays at the origin.
        out.leaf("TransformLink", ArrayOf<double>(TranslationMatrix(bones[i].position, 1)));
    }
}

void ObjectWriter::writeStack(const AnimationStack& stack)
{
    // Taken straight from the counter, since a stack hangs from nothing and needs no connection.
    const Id id = ++lastId;
    {
        const auto record =
            out.open("AnimationStack", id, ClassedName(stack.name, "AnimStack"), "");
        const auto properties = out.open("Properties70");
        // A stack of 1000 milliseconds stops at 46,186,158,000 ticks.
        for (const char* stop : {"LocalStop", "ReferenceStop"})
            out.leaf("P", stop, "KTime", "Time", "", TimeOf(stack.milliseconds));
    }
    const Id layer = newObject(id);
    {
        const auto record =
            out.open("AnimationLayer", layer, ClassedName(stack.name, "AnimLayer"), "");
    }
    for (const Curves& curves : stack.curves)
        writeCurves(layer, curves);
}

void ObjectWriter::writeCurves(Id layer, const Curves& curves)
{
    const ChannelNames& names = Channels[static_cast<int>(curves.channel)];
    const Id node = newObject(layer);
    connections.push_back({node, boneIds[curves.bone], names.property});
    {
        const auto record =
            out.open("AnimationCurveNode", node, ClassedName(names.node, "AnimCurveNode"), "");
        const auto properties = out.open("Properties70");
        // `front()` needs a value on every axis, so curves without keys must not get here.
        for (std::size_t axis = 0; axis < Axes.size(); ++axis)
            out.leaf("P", Axes[axis], "Number", "", "A", double{curves.values[axis].front()});
    }

    std::vector<std::int64_t> times(curves.times.size());
    std::ranges::transform(curves.times, times.begin(), TimeOf);
    const std::array flags = {curves.linear ? LinearKeys : CubicKeysWithAutoTangents};
    // All keys of a curve share one set of flags and tangents, and this count says how many keys
    // that is. With 30 keys there is still one entry of flags, and the count is 30.
    const std::array keysWithFlags = {static_cast<std::int32_t>(times.size())};
    for (std::size_t axis = 0; axis < Axes.size(); ++axis) {
        const auto curve = out.open("AnimationCurve", newObject(node, Axes[axis]),
                                    ClassedName("", "AnimCurve"), "");
        out.leaf("Default", double{curves.values[axis].front()});
        out.leaf("KeyVer", 4008);
        out.leaf("KeyTime", ArrayOf<std::int64_t>(times));
        out.leaf("KeyValueFloat", ArrayOf<float>(curves.values[axis]));
        out.leaf("KeyAttrFlags", ArrayOf<std::int32_t>(flags));
        // ArrayOf passes the bytes of these integers on unchanged under the float type; converting
        // the numbers to floats would spoil the packed weights.
        out.leaf("KeyAttrDataFloat", ArrayOf<float>(DefaultTangents));
        out.leaf("KeyAttrRefCount", ArrayOf<std::int32_t>(keysWithFlags));
    }
}

} // namespace lumbrix::fbx
