#include "assimp_reader.h"
#include "data/axes.h"
#include "export/model_info/model_info.h"
#include "export/modelexport_3ds.h"
#include "export/modelexport_ms3d.h"
#include "export/modelexport_obj.h"
#include "export/ogre/modelexport_ogre.h"
#include "export/x3d/modelexport_x3d.h"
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

TEST_F(MeshFormats, OgresConverterTakesMeshAndSkeleton)
{
    ExportM2toOgreXml(model(), "out/a.mesh.xml", {});
    RunTool({"OgreXMLConverter", "out/a.mesh.xml", "out/a.mesh"});
    RunTool({"OgreXMLConverter", "out/a.skeleton.xml", "out/a.skeleton"});
    ExpectSameTriangles(ReadWithAssimp("out/a.mesh.xml"),
                        TrianglesOf(InitCommon(scene.root, true)));

    // Only the translation has a key here. An eighth of a turn about y must be in it too.
    RunTool({"OgreXMLConverter", "out/a.skeleton", "back.skeleton.xml"});
    const auto atHalfTime = [](const std::string& value) {
        return LeadingFloat(
            XPath("back.skeleton.xml",
                  "string(//track[@bone='1']//keyframe[@time='0.5']/" + value + ")"));
    };
    EXPECT_EQ(atHalfTime("translate/@x"), 1);
    EXPECT_NEAR(atHalfTime("rotate/@angle") * atHalfTime("rotate/axis/@y"), Pi / 4, 1e-3);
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
