/*
 * Writes a whole tree of models as one Milkshape mesh, with unshared vertices, one group and one
 * material per drawn pass, and a skeleton without animation. The limits are checked first, because
 * the later steps narrow counts and indices without looking. Sections are then appended to one
 * buffer in the fixed order the format demands: vertices, triangles, groups, materials, joints.
 * The buffer reaches the disk only at the end, while textures are saved along the way.
 */
#include "export/modelexport_ms3d.h"

#include "export/export_geometry.h"
#include "export/export_skeleton.h"
#include "export/export_textures.h"
#include "platform/byte_writer.h"
#include "platform/log.h"
#include "platform/output_file.h"

namespace lumbrix {
namespace {

constexpr std::string_view Magic = "MS3D000000";
constexpr std::int32_t FormatVersion = 4;

constexpr std::size_t NameSize = 32;
constexpr std::size_t PathSize = 128;
constexpr std::uint8_t NoFlags = 0;
constexpr std::int8_t NoJoint = -1;

/// Counts have 16 bits; the indices of materials and joints have 7 and a sign.
constexpr std::size_t MaxCount = 65535;
constexpr std::size_t MaxIndexed = 128;

// A count equal to the limit still passes.
void CheckLimit(const fs::path& path, std::string_view what, std::size_t count, std::size_t limit)
{
    if (count > limit)
        throw FileError(path, fmt::format("a Milkshape file holds at most {} {}, and this takes {}",
                                          limit, what, count));
}

// Must run before any section is written, as it makes the narrowing casts below valid. Triangles
// need no check of their own, since each takes three of the counted vertices.
void CheckLimits(const fs::path& path, const ExportMesh& mesh, const Model& model)
{
    CheckLimit(path, "vertices", mesh.vertices.size(), MaxCount);
    CheckLimit(path, "groups", mesh.groups.size(), MaxIndexed);
    CheckLimit(path, "joints", model.bones.size(), MaxCount);
    // What matters is the highest joint index in use, not how many joints are used. A model with
    // 200 bones passes if its vertices reach only bone 90, but a single vertex on bone 130 gives
    // 131 and is refused.
    std::size_t usedJoints = 0;
    for (const ExportVertex& vertex : mesh.vertices)
        usedJoints = std::max<std::size_t>(usedJoints, vertex.boneIndex + 1);
    // Indices beyond the skeleton are written as NoJoint, so they must not count; the smaller of
    // the two numbers leaves them out.
    CheckLimit(path, "joints with vertices", std::min(usedJoints, model.bones.size()), MaxIndexed);
}

// Also serves for vertex and triangle indices, which have the same 16 bits.
void WriteCount(ByteWriter& out, std::size_t count)
{
    out.write(static_cast<std::uint16_t>(count));
}

void WriteVertices(ByteWriter& out, const ExportMesh& mesh, std::size_t jointCount)
{
    WriteCount(out, mesh.vertices.size());
    for (const ExportVertex& vertex : mesh.vertices) {
        out.write(NoFlags);
        out.write(vertex.position);
        // A vertex may name a bone that `model` lacks; it is then left without a joint. The cast
        // is exact because CheckLimits keeps the used indices at 127 or below.
        out.write(vertex.boneIndex < jointCount ? static_cast<std::int8_t>(vertex.boneIndex)
                                                : NoJoint);
        out.write<std::uint8_t>(0); // reference count
    }
    Log("Vertex Data Written.");
}

void WriteTriangles(ByteWriter& out, const ExportMesh& mesh)
{
    WriteCount(out, mesh.faceCount());
    for (std::size_t first = 0; first < mesh.vertices.size(); first += 3) {
        const auto corners = std::span(mesh.vertices).subspan(first, 3);
        // Triangle flags take 16 bits, unlike the 8-bit flags of vertices, groups and joints.
        out.write<std::uint16_t>(NoFlags);
        for (std::size_t i = 0; i < corners.size(); ++i)
            WriteCount(out, first + i);
        for (const ExportVertex& corner : corners)
            out.write(corner.normal);
        // The format wants the coordinates by axis, not by corner: u0 u1 u2, then v0 v1 v2.
        for (const auto axis : {&Vector2::x, &Vector2::y}) {
            for (const ExportVertex& corner : corners)
                out.write(corner.texCoord.*axis);
        }
        out.write<std::uint8_t>(1); // smoothing group
        // The first corner speaks for the whole triangle, as its three corners come from one
        // group.
        out.write(static_cast<std::uint8_t>(corners[0].groupIndex));
    }
    Log("Triangle Data Written.");
}

void WriteGroups(ByteWriter& out, const ExportMesh& mesh)
{
    WriteCount(out, mesh.groups.size());
    // Runs on across the groups, so their triangles must lie in the mesh in group order. Groups
    // with 6 and 9 indices get triangles 0 to 1 and 2 to 4.
    std::size_t triangle = 0;
    for (std::size_t number = 0; number < mesh.groups.size(); ++number) {
        const std::size_t count = mesh.groups[number].pass.indexCount / 3;
        out.write(NoFlags);
        out.writeFixedText(fmt::format("Geoset_{}", number), NameSize);
        WriteCount(out, count);
        for (const std::size_t end = triangle + count; triangle < end; ++triangle)
            WriteCount(out, triangle);
        // Works as a material index because WriteMaterials writes one material per group in the
        // same order.
        out.write(static_cast<std::int8_t>(number)); // material
    }
    Log("Group Data Written.");
}

void WriteMaterials(ByteWriter& out, const ExportMesh& mesh, const fs::path& path)
{
    constexpr Vector4 Ambient{0.7f, 0.7f, 0.7f, 1}, Specular{0, 0, 0, 1};
    constexpr float ReflectiveShininess = 30;

    TextureFiles textures;
    WriteCount(out, mesh.groups.size());
    for (int number = 0; const auto& [pass, colors, model] : mesh.groups) {
        // Each group brings its own model, since the mesh may combine several, and the texture has
        // to come from that one.
        const std::string image =
            textures.save(*model, pass, number, path.parent_path()).filename();
        // One byte of the field stays free for the closing zero, so 127 bytes are the longest name
        // accepted.
        CheckLimit(path, "bytes of a texture's name", image.size(), PathSize - 1);
        out.writeFixedText(fmt::format("Material_{}", number++), NameSize);
        for (const Vector4& colour : {Ambient, colors.ocol, Specular, colors.ecol})
            out.write(colour);
        // The other branch is an int, but the common type is float, so four bytes are written
        // either way.
        out.write(pass.useEnvMap ? ReflectiveShininess : 0);
        out.write(colors.ocol.w);
        out.write<std::int8_t>(pass.useEnvMap);
        out.writeFixedText(image, PathSize);
        out.fill(PathSize); // alpha map
    }
    Log("Material Data Written.");
}

void WriteJoints(ByteWriter& out, const Model& model, bool initPoseOnly)
{
    out.write(1.0f);            // frames per second
    out.write(0.0f);            // current time
    out.write<std::int32_t>(0); // frames

    // Joints refer to their parent by name, so both uses must build it alike. A root has a
    // negative parent and gets an empty parent name.
    const auto nameOf = [&](int bone) {
        return bone < 0 ? "" : fmt::format("Bone_{}_{}", model.anim, bone);
    };
    WriteCount(out, model.bones.size());
    for (int bone = 0; bone < std::ssize(model.bones); ++bone) {
        out.write(NoFlags);
        out.writeFixedText(nameOf(bone), NameSize);
        out.writeFixedText(nameOf(model.bones[bone].parent), NameSize);
        out.write(Vector3()); // rotation
        out.write(GetBonePosition(model, bone, initPoseOnly));
        WriteCount(out, 0); // rotation keys
        WriteCount(out, 0); // translation keys
    }
}

} // namespace

void ExportM2toMS3D(const Model& model, const Attachment& root, const fs::path& path,
                    const ExportOptions& options, const MilkshapeSizeNotice& notice)
{
    LogExportSettings("MS3D", model.modelName, path.native(), options, &model);
    const ExportMesh mesh = InitCommon(root, options.initPoseOnly);
    Log("Init Common Complete.");
    CheckLimits(path, mesh, model);

    ByteWriter out;
    out.writeText(Magic);
    out.write(FormatVersion);
    Log("Header Data Written.");
    WriteVertices(out, mesh, model.bones.size());
    WriteTriangles(out, mesh);
    WriteGroups(out, mesh);
    WriteMaterials(out, mesh, path);
    WriteJoints(out, model, options.initPoseOnly);
    WriteFile(path, out.bytes());
    Log("Finished Milkshape Export.");

    // Comes after the file is written and doesn't stop the export. Exactly 32,768 vertices give a
    // highest index of 32,767 and no warning; one more triggers it.
    if (const std::size_t vertices = mesh.vertices.size(); vertices > MilkshapeWidelyReadVertices) {
        Log("Warning: The file holds {} vertices; some readers open only {}.", vertices,
            MilkshapeWidelyReadVertices);
        // The notice is empty by default, and calling an empty `std::function` would throw.
        if (notice)
            notice(vertices, MilkshapeWidelyReadVertices);
    }
}

} // namespace lumbrix
