/*
 * Writes a scene to an FBX file, one top-level section after another, through a single
 * RecordWriter that `Save` passes to each helper. A record lasts as long as the local that `open`
 * returned, so the scopes in the code give the nesting in the file. The object counts go out
 * before the objects themselves, so they are computed from the scene and must agree with what
 * ObjectWriter then writes.
 */
#include "platform/fbx/fbx_scene.h"

#include "platform/fbx/object_writer.h"
#include "platform/output_file.h"
#include "platform/text.h"

#include <limits>

namespace lumbrix::fbx {
namespace {

constexpr const char* Creator = "Lumbrix";

/// Objects count up from 1, and never get this far in a file of 4 GiB.
constexpr Id DocumentId = Id{1} << 40;

void WriteHeader(RecordWriter& out, const DocumentInfo& info)
{
    const auto header = out.open("FBXHeaderExtension");
    out.leaf("FBXHeaderVersion", 1003);
    out.leaf("FBXVersion", FileVersion);
    out.leaf("EncryptionType", 0);
    out.leaf("Creator", Creator);

    // Opened while `header` is still held, so it nests inside it, as `metaData` does inside this
    // one. Locals are destroyed in reverse order, which closes the innermost record first.
    const auto sceneInfo =
        out.open("SceneInfo", ClassedName("scene_info", "SceneInfo"), "UserData");
    out.leaf("Type", "UserData");
    out.leaf("Version", 100);
    const auto metaData = out.open("MetaData");
    out.leaf("Version", 100);
    out.leaf("Title", info.title);
    out.leaf("Subject", info.subject);
    out.leaf("Author", info.author);
    out.leaf("Keywords", info.keywords);
    out.leaf("Revision", info.revision);
    out.leaf("Comment", "");
}

void WriteGlobalSettings(RecordWriter& out)
{
    // Axes are numbered X 0, Y 1, Z 2: Y points up, Z to the front and X to the side, each with a
    // positive sign.
    constexpr std::pair<const char*, std::int32_t> Axes[] = {
        {"UpAxis", 1},        {"UpAxisSign", 1}, {"FrontAxis", 2},
        {"FrontAxisSign", 1}, {"CoordAxis", 0},  {"CoordAxisSign", 1},
    };
    constexpr std::int32_t ThirtyFramesPerSecond = 6;

    const auto settings = out.open("GlobalSettings");
    out.leaf("Version", 1000);
    const auto properties = out.open("Properties70");
    for (const auto& [name, value] : Axes)
        out.leaf("P", name, "int", "Integer", "", value);
    out.leaf("P", "UnitScaleFactor", "double", "Number", "", 1.0);
    out.leaf("P", "TimeMode", "enum", "", "", ThirtyFramesPerSecond);
}

void WriteDocuments(RecordWriter& out)
{
    const auto documents = out.open("Documents");
    out.leaf("Count", 1);
    const auto document = out.open("Document", DocumentId, "", "Scene");
    // Id 0 is the implicit root of the scene; it stays free because objects count up from 1.
    out.leaf("RootNode", Id{0});
}

/// Tells readers how many objects of each class will come.
void WriteDefinitions(RecordWriter& out, const Scene& scene)
{
    std::size_t curveNodes = 0;
    for (const AnimationStack& stack : scene.stacks)
        curveNodes += stack.curves.size();
    // With 3 bones, 2 materials and one stack of 4 curves, this gives 5 models, 4 node attributes,
    // 4 deformers, 4 curve nodes and 12 curves, and a total of 37.
    const std::pair<const char*, std::size_t> counts[] = {
        {"GlobalSettings", 1},
        {"Model", scene.bones.size() + 2},
        {"Geometry", 1},
        {"Material", scene.materials.size()},
        {"Texture", scene.materials.size()},
        {"NodeAttribute", scene.bones.size() + 1},
        {"Deformer", scene.bones.size() + 1},
        {"AnimationStack", scene.stacks.size()},
        {"AnimationLayer", scene.stacks.size()},
        {"AnimationCurveNode", curveNodes},
        {"AnimationCurve", curveNodes * 3},
    };

    std::size_t total = 0;
    for (const auto& [name, count] : counts)
        total += count;
    const auto definitions = out.open("Definitions");
    out.leaf("Version", 100);
    out.leaf("Count", static_cast<std::int32_t>(total));
    for (const auto& [name, count] : counts) {
        const auto type = out.open("ObjectType", name);
        out.leaf("Count", static_cast<std::int32_t>(count));
    }
}

void WriteTakes(RecordWriter& out, const std::vector<AnimationStack>& stacks)
{
    const auto takes = out.open("Takes");
    out.leaf("Current", "");
    for (const AnimationStack& stack : stacks) {
        const auto take = out.open("Take", stack.name);
        out.leaf("FileName", stack.name + ".tak");
        // Both spans run from 0 to the stack's full length.
        for (const char* span : {"LocalTime", "ReferenceTime"})
            out.leaf(span, TimeOf(0), TimeOf(stack.milliseconds));
    }
}

} // namespace

void Save(const Scene& scene, const fs::path& path)
{
    RecordWriter out(path);
    WriteHeader(out, scene.info);
    out.writeFileId();
    out.leaf("Creator", Creator);
    WriteGlobalSettings(out);
    WriteDocuments(out);
    WriteDefinitions(out, scene);

    ObjectWriter objects(out);
    objects.writeObjects(scene);
    objects.writeConnections();
    WriteTakes(out, scene.stacks);
    // Not reached when anything above throws.
    out.commit();
}

} // namespace lumbrix::fbx
