#include "assimp_reader.h"
#include "data/axes.h"
#include "export/model_info/model_info.h"
#include "export/modelexport_3ds.h"
#include "export/modelexport_ms3d.h"
#include "export/modelexport_obj.h"
#include "export/ogre/modelexport_ogre.h"
#include "export/x3d/modelexport_x3d.h"
#include "file_fields.h"
#include "platform/archive_name.h"
#include "platform/output_file.h"
#include "sample/places.h"
#include "scene/scene_fixture.h"
#include "scene/world/wmo.h"
#include "support/log_capture.h"
#include "support/tools.h"

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

std::string XPath(const fs::path& file, const std::string& expression)
{
    return std::string(Trim(RunTool({"xmllint", "--nonet", "--xpath", expression, file})));
}

/// A model of three squares, the second hidden, in the middle of a turn and a move.
class MeshFormats : public SceneTest {
protected:
    MeshFormats()
    {
        sample::M2 shown{
            .textures = {{"Art\\Quadrants.blp"}, {"Art\\Blue.blp"}},
            .bones = {{}, {.parent = 0, .pivot = {0, 0, 1}}},
            .attachments = {{.id = AttachmentPoint::Helmet, .bone = 1, .position = {0, 0, 3}}}};
        shown.add(sample::Quad().boundTo(1));
        shown.add(sample::Quad().moved({1, 0, 0}), {.texture = 1});
        shown.add(sample::Quad().moved({2, 1, 0}), {.texture = 1});
        shown.bones[1].rotation.keys(0, {{0, {}}, {1000, sample::Turn(sample::AxisZ, 90)}});
        shown.bones[1].translation.keys(0, {{0, {}}, {500, {1, 0, 0}}, {1000, {}}});
        game.emplace([&](sample::Game& content) {
            content.addFile("Art\\Quadrants.blp", sample::BuildBlp(Quadrants()));
            content.addFile("Art\\Blue.blp", sample::BuildPlainBlp(Blue));
            content.addFiles(BuildM2("Shown.m2", shown));
        });
        load("Shown.m2").showGeosets[1] = false;
        model().pose({0, 400});
        fs::create_directory("out");
    }

    Model& model() { return *scene.model(); }

    static KeyFrameRateQuestion Answer(std::vector<std::optional<std::string>> answers)
    {
        return [answers, next = std::size_t{0}](int, const std::string&) mutable {
            return answers.at(next++);
        };
    }
};

TEST_F(MeshFormats, AssimpFindsWhatTheViewShowsAtRestAndPosed)
{
    for (const bool atRest : {true, false}) {
        SCOPED_TRACE(atRest ? "at rest" : "posed");
        const ExportOptions options{.initPoseOnly = atRest, .x3d = {.centerModel = false}};
        const std::vector<SeenTriangle> shown = TrianglesOf(InitCommon(scene.root, atRest));

        ExportM2toOBJ(model(), "out/a.obj", options);
        ExpectSameTriangles(ReadWithAssimp("out/a.obj"), shown);

        ExportM2toX3D(model(), "out/a.x3d", options, {});
        ExpectSameTriangles(ReadWithAssimp("out/a.x3d"), shown);

        // assimp takes a 3DS file to have z pointing up, and stands it on y.
        ExportM2to3DS(model(), "out/a.3ds", options);
        ExpectSameTriangles(ReadWithAssimp("out/a.3ds"), shown, Matrix::newRotation({-90, 0, 0}));

        scene.curAttachment()->addModelChild("Shown.m2", static_cast<int>(AttachmentPoint::Helmet));
        ExportM2toMS3D(model(), scene.root, "out/a.ms3d", options);
        ExpectSameTriangles(ReadWithAssimp("out/a.ms3d"),
                            TrianglesOf(InitCommon(scene.root, atRest)));
        scene.curAttachment()->delChildren();
    }
    EXPECT_THAT(ReadText("out/a.obj"),
                AllOf(HasSubstr("\r\ng Geoset_2\r\nusemtl Blue\r\ns 1\r\nf 7/7/7 8/8/8 9/9/9\r\n"),
                      HasSubstr("# 4 triangles total")));
}

TEST_F(MeshFormats, AFullDiskLeavesTheEarlierFile)
{
    const std::function<void(const fs::path&)> writers[] = {
        [&](const fs::path& path) { ExportM2toOBJ(model(), path, {}); },
        [&](const fs::path& path) { ExportM2to3DS(model(), path, {}); },
        [&](const fs::path& path) { ExportM2toMS3D(model(), scene.root, path, {}); },
        [&](const fs::path& path) { ExportM2toX3D(model(), path, {}, {}); },
        [&](const fs::path& path) { ExportM2toXHTML(model(), path, {}, {}); },
        [&](const fs::path& path) { ExportM2toOgreXml(model(), path, {}); },
        [&](const fs::path& path) { ExportModelInfo(model(), path); },
    };
    WriteFile("out/a", "earlier");
    // With no room the textures fail; with a little, only the larger files do.
    for (const std::size_t room : {0, 500}) {
        for (const auto& write : writers) {
            const FullDisk full(room);
            EXPECT_THROW(write("out/a"), FileError);
        }
    }
    EXPECT_EQ(ReadText("out/a"), "earlier");
}

TEST_F(MeshFormats, MilkshapeRefusesWhatItsFieldsCannotHold)
{
    const auto write = [&] { ExportM2toMS3D(model(), scene.root, "out/a.ms3d", {}); };
    model().passes.resize(129, model().passes[0]);
    model().showGeosets[1] = true;
    EXPECT_THAT(write, ThrowsMessage<FileError>(HasSubstr("at most 128 groups")));
    model().passes.resize(11'000, model().passes[0]);
    EXPECT_THAT(write, ThrowsMessage<FileError>(HasSubstr("at most 65535 vertices")));

    model().passes.resize(1);
    model().bones.resize(200);
    EXPECT_NO_THROW(write());
    model().origVertices[0].boneIndices[0] = 128;
    EXPECT_THAT(write, ThrowsMessage<FileError>(HasSubstr("at most 128 joints")));
}

/// Where the sections of a Milkshape file begin, found by their counts.
struct MilkshapeSections {
    explicit MilkshapeSections(ByteView file)
    {
        std::size_t at = 14;
        const auto list = [&](std::size_t elementSize) {
            const std::size_t first = at + 2;
            at = first + elementSize * ValueAt<std::uint16_t>(file, at);
            return first;
        };
        vertices = list(15);
        triangles = list(70);
        groups.resize(ValueAt<std::uint16_t>(file, at));
        at += 2;
        for (std::size_t& group : groups) {
            // Flags and name, then the triangles and the material.
            group = at;
            at += 33;
            at += 2 + 2 * ValueAt<std::uint16_t>(file, at) + 1;
        }
        materials = list(361);
        animation = at;
        at += 12;
        joints = list(93);
        EXPECT_EQ(at, file.size());
    }

    std::size_t vertices, triangles, materials, animation, joints;
    std::vector<std::size_t> groups;
};

TEST_F(MeshFormats, MilkshapeMaterialsAndJointsHoldTheirValuesAtTheirOffsets)
{
    scene.curAttachment()->addModelChild("Shown.m2", static_cast<int>(AttachmentPoint::Helmet));
    ExportM2toMS3D(model(), scene.root, "out/a.ms3d", {.initPoseOnly = false});
    const Bytes file = ReadFile("out/a.ms3d").value();
    const MilkshapeSections at(file);
    const ExportMesh mesh = InitCommon(scene.root, false);
    ASSERT_EQ(mesh.groups.size(), 5u);

    FileFields fields;
    fields.add("header", 0, {{10, 4}});

    const ExportVertex& corner = mesh.vertices[12];
    ASSERT_EQ(corner.groupIndex, 2);
    fields.add("vertex 12", at.vertices + 15 * 12,
               {{0, std::uint8_t{0}},
                {13, static_cast<std::int8_t>(corner.boneIndex)},
                {14, std::uint8_t{0}}});
    const std::size_t triangle = at.triangles + 70 * 4;
    fields.add("triangle 4", triangle,
               {{0, std::uint16_t{0}},
                {2, std::uint16_t{12}},
                {4, std::uint16_t{13}},
                {6, std::uint16_t{14}},
                {68, std::uint8_t{1}},
                {69, std::uint8_t{2}}});
    fields.add("normal of triangle 4", triangle + 8, corner.normal);
    fields.add("last normal of triangle 4", triangle + 32, mesh.vertices[14].normal);

    for (std::size_t number = 0; number < mesh.groups.size(); ++number) {
        const std::string group = "group " + std::to_string(number);
        const std::uint16_t triangles = mesh.groups[number].pass.indexCount / 3;
        fields.add(group, at.groups[number],
                   {{0, std::uint8_t{0}},
                    {33, triangles},
                    {35 + 2 * triangles, static_cast<std::int8_t>(number)}});
        ExpectFixedText(file, at.groups[number] + 1, 32, fmt::format("Geoset_{}", number), group);

        const std::string material = "material " + std::to_string(number);
        const std::size_t start = at.materials + 361 * number;
        const PassColors& colours = mesh.groups[number].colors;
        ExpectFixedText(file, start, 32, fmt::format("Material_{}", number), material);
        fields.add(material + " ambient", start + 32, Vector4{0.7f, 0.7f, 0.7f, 1});
        fields.add(material + " diffuse", start + 48, colours.ocol);
        fields.add(material + " specular", start + 64, Vector4{0, 0, 0, 1});
        fields.add(material + " emissive", start + 80, colours.ecol);
        fields.add(material, start, {{96, 0.0f}, {100, colours.ocol.w}, {104, std::int8_t{0}}});
        ExpectFixedText(file, start + 233, 128, "", material + " alpha map");
    }
    EXPECT_NE(mesh.groups[0].colors.ocol, mesh.groups[0].colors.ecol);

    fields.add("animation", at.animation, {{0, 1.0f}, {4, 0.0f}, {8, 0}});
    const Model& shown = model();
    ASSERT_EQ(ValueAt<std::uint16_t>(file, at.joints - 2), shown.bones.size());
    for (std::size_t bone = 0; bone < shown.bones.size(); ++bone) {
        const std::string joint = "joint " + std::to_string(bone);
        const std::size_t start = at.joints + 93 * bone;
        const int parent = shown.bones[bone].parent;
        ExpectFixedText(file, start + 1, 32, fmt::format("Bone_{}_{}", shown.anim, bone), joint);
        ExpectFixedText(file, start + 33, 32,
                        parent < 0 ? "" : fmt::format("Bone_{}_{}", shown.anim, parent),
                        joint + " parent");
        fields.add(joint + " rotation", start + 65, Vector3());
        fields.add(joint + " position", start + 77,
                   shown.bones[bone].transPivot -
                       (parent < 0 ? Vector3() : shown.bones[parent].transPivot));
        fields.add(joint, start,
                   {{0, std::uint8_t{0}}, {89, std::uint16_t{0}}, {91, std::uint16_t{0}}});
    }
    EXPECT_NE(shown.bones[1].transPivot, Vector3());
    fields.expect(file);
}

/// A chunk of a 3DS file as the format lays it out: its data, then the chunks inside it.
struct ExpectedChunk {
    std::uint16_t id;
    Bytes data;
    std::vector<ExpectedChunk> inside;
};

template <class... Values>
Bytes LittleEndian(const Values&... values)
{
    Layout layout;
    std::size_t at = 0;
    const auto put = [&]<class T>(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            layout.put(at, value);
            at += sizeof value;
        } else {
            layout.put(at, std::string_view(value));
            at += std::string_view(value).size();
        }
    };
    (put(values), ...);
    return layout.bytes();
}

/// The chunks that lie one after the other from `begin` to `end`, by their places.
std::vector<std::pair<std::size_t, std::size_t>> ChunksIn(ByteView file, std::size_t begin,
                                                          std::size_t end)
{
    std::vector<std::pair<std::size_t, std::size_t>> chunks;
    while (begin < end) {
        const std::uint32_t length = ValueAt<std::uint32_t>(file, begin + 2);
        EXPECT_GE(length, 6u) << "at " << begin;
        EXPECT_LE(begin + length, end) << "at " << begin;
        if (length < 6 || begin + length > end)
            break;
        chunks.emplace_back(begin, begin + length);
        begin += length;
    }
    return chunks;
}

void ExpectChunk(ByteView file, std::pair<std::size_t, std::size_t> chunk,
                 const ExpectedChunk& expected)
{
    const auto [begin, end] = chunk;
    const std::string what = fmt::format("chunk {:04X} at {}", expected.id, begin);
    ASSERT_EQ(ValueAt<std::uint16_t>(file, begin), expected.id) << what;
    const std::size_t inside = begin + 6 + expected.data.size();
    ASSERT_LE(inside, end) << what;
    EXPECT_EQ(Bytes(file.begin() + begin + 6, file.begin() + inside), expected.data) << what;
    const auto chunks = ChunksIn(file, inside, end);
    ASSERT_EQ(chunks.size(), expected.inside.size()) << what;
    for (std::size_t i = 0; i < chunks.size(); ++i)
        ExpectChunk(file, chunks[i], expected.inside[i]);
}

TEST_F(MeshFormats, The3dsMaterialsAndSceneAreTheFormatsChunks)
{
    ExportM2to3DS(model(), "out/a.3ds", {});
    const Bytes file = ReadFile("out/a.3ds").value();

    const auto grey = [](std::uint16_t id, std::uint8_t level) {
        return ExpectedChunk{id,
                             {},
                             {{0x0011, LittleEndian(level, level, level)},
                              {0x0012, LittleEndian(level, level, level)}}};
    };
    const auto percent = [](std::uint16_t id, std::uint16_t value) {
        return ExpectedChunk{id, {}, {{0x0030, LittleEndian(value)}}};
    };
    const auto material = [&](int number, std::string_view image) {
        return ExpectedChunk{0xAFFF,
                             {},
                             {{0xA000, LittleEndian(fmt::format("Material_{}", number), '\0')},
                              grey(0xA010, 178),
                              grey(0xA020, 255),
                              grey(0xA030, 0),
                              percent(0xA040, 0),
                              percent(0xA041, 0),
                              percent(0xA050, 0),
                              percent(0xA052, 0),
                              percent(0xA053, 0),
                              {0xA100, LittleEndian(std::uint16_t{3})},
                              percent(0xA084, 0),
                              {0xA087, LittleEndian(1.0f)},
                              {0xA08C, {}},
                              {0xA200,
                               {},
                               {{0x0030, LittleEndian(std::uint16_t{100})},
                                {0xA300, LittleEndian(image, '\0')},
                                {0xA351, LittleEndian(std::uint16_t{0})}}}}};
    };
    const ExpectedChunk twilight{
        0x2100,
        {},
        {{0x0010, LittleEndian(0.3f, 0.3f, 0.3f)}, {0x0013, LittleEndian(0.3f, 0.3f, 0.3f)}}};
    const ExpectedChunk beforeObjects[] = {{0x3D3E, LittleEndian(std::uint32_t{3})},
                                           material(0, "Quadrants.tga"),
                                           material(2, "Blue.tga"),
                                           {0x0100, LittleEndian(1.0f)},
                                           {0x1400, LittleEndian(1.0f)},
                                           {0x1420, LittleEndian(std::uint16_t{512})},
                                           {0x1450, LittleEndian(3.0f)},
                                           {0x1460, LittleEndian(1.0f)},
                                           {0x1500, LittleEndian(0.0f, 0.0f, 0.0f)},
                                           twilight};

    const auto main = ChunksIn(file, 0, file.size());
    ASSERT_EQ(main.size(), 1u);
    ASSERT_EQ(ValueAt<std::uint16_t>(file, 0), 0x4D4D);
    const auto top = ChunksIn(file, 6, file.size());
    ASSERT_EQ(top.size(), 2u);
    ExpectChunk(file, top[0], {0x0002, LittleEndian(std::uint32_t{3})});
    ASSERT_EQ(ValueAt<std::uint16_t>(file, top[1].first), 0x3D3D);
    const auto editor = ChunksIn(file, top[1].first + 6, top[1].second);
    ASSERT_EQ(editor.size(), std::size(beforeObjects) + 2);
    for (std::size_t i = 0; i < std::size(beforeObjects); ++i)
        ExpectChunk(file, editor[i], beforeObjects[i]);
    for (std::size_t i = std::size(beforeObjects); i < editor.size(); ++i)
        EXPECT_EQ(ValueAt<std::uint16_t>(file, editor[i].first), 0x4000);
}

TEST_F(MeshFormats, AModelWithNothingDrawnGivesTheBare3dsFrame)
{
    model().passes.clear();
    ExportM2to3DS(model(), "out/a.3ds", {});
    EXPECT_EQ(fs::file_size("out/a.3ds"), 140u);
}

TEST_F(MeshFormats, X3DIsCentredAndEscapesItsNames)
{
    model().showGeosets[1] = true;
    ExportM2toXHTML(model(), "out/R&D's.xhtml", {}, {});
    const auto attribute = [](const std::string& element, const std::string& name) {
        return XPath("out/R&D's.xhtml",
                     fmt::format("string(//*[local-name()='{}']/@{})", element, name));
    };
    EXPECT_EQ(attribute("Transform", "rotation"), "0 1 0 -1.570796");
    EXPECT_EQ(attribute("Transform", "translation"), "-1.000000 -0.000000 0.500000");
    EXPECT_EQ(attribute("ImageTexture", "USE"), "R&D's_1");
    EXPECT_EQ(attribute("Material", "transparency"), "");
    EXPECT_TRUE(IsFile("out/" + attribute("ImageTexture", "url")));
}

TEST_F(MeshFormats, X3DKeyFramesFollowTheAnimationAndLeaveThePose)
{
    const std::vector<Vector3> before = model().vertices;
    const ExportOptions options{.x3d = {.animation = true}};
    ExportM2toX3D(model(), "a.x3d", options, Answer({"0", "4", "2.0", "2"}));
    EXPECT_EQ(model().vertices, before);
    EXPECT_EQ(XPath("a.x3d", "string(//CoordinateInterpolator[@DEF='ci_0']/@key)"),
              "0.000000 0.500000  1.0");
    EXPECT_EQ(XPath("a.x3d", "count(//ROUTE[@toNode=//Coordinate/@DEF])"), "2");

    model().pose({0, 500});
    const auto [x, y, z] = model().vertices[model().indices[0]];
    EXPECT_THAT(XPath("a.x3d", "string(//CoordinateInterpolator/@keyValue)"),
                HasSubstr(fmt::format("{:f} {:f} {:f}", x, y, z)));

    const LogCapture log;
    model().anims[0].timeEnd = 100;
    ExportM2toX3D(model(), "a.x3d", options, Answer({std::nullopt}));
    EXPECT_THAT(log.text, HasSubstr("The animation is left out"));
    EXPECT_THAT(ReadText("a.x3d"), Not(HasSubstr("TimeSensor")));
}

TEST_F(MeshFormats, TheDumpDescribesFileViewAndTracks)
{
    ExportModelInfo(model(), "info.xml");
    const std::pair<std::string, std::string> facts[] = {
        {"header/nBones", "2"},
        {"header/lodname", "Shown00.skin"},
        {"header/ofsAttachments", std::to_string(model().header.ofsAttachments)},
        {"/Animation/animName", "???"},
        {"/Bone[@id=1]/pivot", "(0, 0, 1)"},
        {"/Bone[@id=1]/trans//data[@time=500]", "(1, 0, -0)"},
        {"/Vertices/@size", "12"},
        {"/RenderPass[@id=2]/indexStart", "12"},
        {"/TexUnit[@id=2]/op", "2"},
        {"/Texture[@id=1]/name", "Art\\Blue.blp"},
        {"/AttachLookup[@id=11]", "0"},
    };
    for (const auto& [path, value] : facts)
        EXPECT_EQ(XPath("info.xml", "string(/m2/" + path + ")"), value) << path;

    model().lodName = "Gone.skin";
    EXPECT_THAT([&] { ExportModelInfo(model(), "info.xml"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Unable to load Lod: [Gone.skin]")));
}

TEST_F(GlTest, AWorldObjectsObjNamesItsImagesWhereTheyAre)
{
    const SampleGame game;
    WMO wmo(sample::WaystationFile);
    wmo.loadGroup(WMO::AllGroups);
    std::vector<Vector3> corners;
    for (const WMOGroupPart& group : wmo.groups) {
        for (const WMOBatch& batch : group.batches) {
            for (const std::uint16_t index : group.indicesOf(batch))
                corners.push_back(ConvertPositionAxes(group.vertices[index]));
        }
    }

    for (const bool preserveDirs : {true, false}) {
        ExportWMOtoOBJ(wmo, game.folder / "a.obj", {.preserveDirs = preserveDirs});
        const std::vector<SeenTriangle> read =
            ReadWithAssimp(DiskPath(".", preserveDirs ? FolderOf(wmo.name) : "") / "a.obj");
        ASSERT_EQ(read.size() * 3, corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i)
            ASSERT_LT((read[i / 3].corners[i % 3] - corners[i]).length(), 1e-3f) << i;
    }
}

} // namespace
} // namespace lumbrix::test
