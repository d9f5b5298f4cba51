#include "assimp_reader.h"
#include "data/axes.h"
#include "export/export_error.h"
#include "export/lightwave/lw_gather.h"
#include "export/lightwave/modelexport_lwo.h"
#include "platform/archive_name.h"
#include "sample/places.h"
#include "scene/scene_fixture.h"
#include "scene/world/map_tile.h"
#include "scene/world/wmo.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"
#include "support/tools.h"

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// assimp mirrors Lightwave's left-handed z, which leaves a quarter turn from our axes.
const Matrix AsAssimpSeesIt = Matrix::newRotation({0, -90, 0});

/// A figure with a lit lamp, which carries a helmet and is in the middle of a turn.
class Lightwave : public SceneTest {
protected:
    Lightwave()
    {
        sample::M2 figure{
            .textures = {{"Art\\Quadrants.blp"}},
            .bones = {{}, {.parent = 0, .pivot = {1, 2, 3}, .role = KeyBone::Head}},
            .attachments = {{.id = AttachmentPoint::Helmet, .bone = 1, .position = {0, 0, 3}}},
            .lights = {{.bone = 1, .position = {1, 2, 4}, .diffuseColor = Vector3{2, 1, 0.5f}},
                       {.diffuseColor = Vector3{INFINITY, 0, 0}}}};
        figure.add(sample::Quad().boundTo(1));
        figure.bones[1].rotation.keys(0, {{0, {}}, {1000, sample::Turn(sample::AxisZ, 90)}});
        // Its texture has the same name as the figure's, in another folder.
        sample::M2 helmet{.textures = {{"..\\Gear\\Quadrants.blp"}}};
        helmet.add(sample::Quad(), {.flags = ModelRenderFlags::Unlit});
        game.emplace([&](sample::Game& content) {
            content.addFile("Art\\Quadrants.blp", sample::BuildBlp(Quadrants()));
            content.addFile("..\\Gear\\Quadrants.blp", sample::BuildPlainBlp(White));
            content.addFiles(BuildM2("Folk\\Figure.m2", figure));
            content.addFiles(BuildM2("Helmet.m2", helmet));
        });
        load("Folk\\Figure.m2").pose({0, 400});
        scene.curAttachment()->addModelChild("Helmet.m2", static_cast<int>(AttachmentPoint::Helmet),
                                             0);
    }

    void write(const fs::path& path, const ExportOptions& options = {})
    {
        fs::create_directories(path.parent_path());
        ExportM2toLWO(scene.root, *scene.model(), path, options);
    }
};

TEST_F(Lightwave, AssimpFindsGeometryAndImagesUnderEveryFolderOption)
{
    struct Case {
        bool contentFolders, archiveFolders;
        fs::path object;
    };
    const Case cases[] = {{true, true, "Objects/Folk/a.lwo"},
                          {true, false, "Objects/a.lwo"},
                          {false, true, "Folk/a.lwo"},
                          {false, false, "a.lwo"}};
    // The model pane's scale must not part the figure from its helmet.
    scene.curAttachment()->scale = 2;
    for (const auto& [contentFolders, archiveFolders, object] : cases) {
        SCOPED_TRACE(object);
        fs::remove_all("out");
        const bool atRest = contentFolders;
        write("out/a.lwo", {.initPoseOnly = atRest,
                            .preserveDirs = archiveFolders,
                            .lightwave = {.preserveDirs = contentFolders}});
        ExpectSameTriangles(ReadWithAssimp("out" / object, "out"),
                            TrianglesOf(InitCommon(scene.root, atRest)), AsAssimpSeesIt);
        EXPECT_FALSE(IsFolder("Gear"));
    }
}

TEST_F(Lightwave, TheSceneLoadsTheObjectWithItsBonesAndLights)
{
    write("out/a.lwo");
    EXPECT_THAT(RunTool({"assimp", "info", "out/Scenes/Folk/a.lws", "--raw"}),
                AllOf(ContainsRegex("Faces: +4"), ContainsRegex("Lights: +2"),
                      HasSubstr("Images/Art/Quadrants.tga")));
    EXPECT_THAT(ReadText("out/Scenes/Folk/a.lws"),
                AllOf(HasSubstr("AddBone 40010000\r\nBoneName Head\r\n"),
                      HasSubstr("BoneWeightMapName Head"), HasSubstr("BoneRestPosition 2 3 -1"),
                      HasSubstr("ParentItem 40010000\r\nLightColor 0.99967"),
                      HasSubstr("LightIntensity 2.0006"), Not(HasSubstr("inf"))));

    LWScene unused;
    const LWObject object =
        GatherM2ForLW(scene.root, *scene.model(), {"out/a.lwo", "", {}}, {}, unused);
    EXPECT_THAT(object.tags, ElementsAre("Geoset 000", "Child 00 - Helm"));
    EXPECT_EQ(object.surfaces.at(1).name, "Helm - Quadrants_Lum");
    EXPECT_EQ(object.layers[0].weightMaps.at(0).entries.size(), 4u);
}

TEST_F(Lightwave, LogsWhetherItTakesThePose)
{
    const auto logOf = [&](const Model& model, bool initPoseOnly) {
        const LogCapture log;
        ExportM2toLWO(scene.root, model, "a.lwo", {.initPoseOnly = initPoseOnly});
        return log.text;
    };
    EXPECT_THAT(logOf(*scene.model(), false), HasSubstr("Using Verticies"));
    EXPECT_THAT(logOf(*scene.model(), true), HasSubstr("Using Original Verticies"));
    // Loaded the way a world object loads its doodads.
    const Model still("Helmet.m2");
    ASSERT_FALSE(still.animated);
    EXPECT_THAT(logOf(still, false), HasSubstr("Using Original Verticies"));
}

TEST_F(Lightwave, WhatCannotBeWrittenIsRefused)
{
    const ExportOptions noScene{.preserveDirs = false,
                                .lightwave = {false, false, false, false, false}};
    EXPECT_THROW(write("out/a.lwo", noScene), ExportError);
    const std::string earlier = ReadText("out/a.lwo");
    {
        const FullDisk full(400);
        EXPECT_THROW(write("out/a.lwo", noScene), ExportError);
    }
    scene.curAttachment()->delChildren();
    scene.model()->showGeosets[0] = false;
    EXPECT_THROW(write("out/a.lwo", noScene), ExportError);
    EXPECT_EQ(ReadText("out/a.lwo"), earlier);
}

TEST_F(GlTest, LightwaveIndicesGrowToFourBytes)
{
    const ScratchFolder scratch;
    LWLayer layer{.points = std::vector<LWPoint>(0xFF01), .polygons = {{{0xFEFF, 0xFF00, 0}}}};
    layer.points[0xFEFF].position = {1, 0, 0};
    layer.points[0xFF00].position = {0, 2, 0};
    WriteLWObject("a.lwo", {{"Part"}, {layer}, {{.name = "Surface"}}});
    EXPECT_THAT(RunTool({"assimp", "info", "a.lwo", "--raw"}),
                ContainsRegex("Maximum point +.1.0+ 2.0+"));
}

TEST(LightwaveObject, TagsPolygonsOnlyByWhatItNames)
{
    const ScratchFolder scratch;
    const LWLayer layer{.points = std::vector<LWPoint>(3), .polygons = {{{0, 1, 2}}}};
    const auto holds = [&](const LWObject& object, std::string_view id) {
        WriteLWObject("a.lwo", object);
        return ReadText("a.lwo").find(id) != std::string::npos;
    };
    const LWObject partsOnly{{"Part"}, {layer}, {}};
    EXPECT_TRUE(holds(partsOnly, "PART"));
    EXPECT_FALSE(holds(partsOnly, "SURF"));
    const LWObject surfacesOnly{{}, {layer}, {{.name = "Surface"}}};
    EXPECT_FALSE(holds(surfacesOnly, "PART"));
    EXPECT_TRUE(holds(surfacesOnly, "SURF"));
    EXPECT_FALSE(holds({{}, {layer}, {}}, "PTAG"));
}

TEST_F(GlTest, AWorldObjectAndATileGoToLightwave)
{
    const SampleGame game;
    WMO wmo(sample::WaystationFile);
    wmo.loadGroup(WMO::AllGroups);
    ExportWMOtoLWO(wmo, "a.lwo", {});

    LWScene scene;
    const LWLayer layer = GatherWMOForLW(wmo, {"a.lwo", "", {}}, {}, scene).layers.at(0);
    EXPECT_EQ(ReadWithAssimp(DiskPath("Objects", FolderOf(wmo.name)) / "a.lwo", ".").size(),
              layer.polygons.size());
    EXPECT_EQ(scene.lights.size(), wmo.lights.size());
    EXPECT_THAT(layer.points[0].position,
                IsNear(ToLightwave(ConvertPositionAxes(wmo.groups[0].vertices[0]))));
    for (const auto& [points, normals, part, surface] : layer.polygons) {
        const Vector3 origin = layer.points[points[0]].position;
        const Vector3 face = Cross(layer.points[points[1]].position - origin,
                                   layer.points[points[2]].position - origin);
        ASSERT_GE(Dot(face, normals[0] + normals[1] + normals[2]), -1e-5f)
            << "a normal against its surface";
    }

    ExportADTtoLWO(MapTile(sample::HighlandsFile), "tile.lwo", {.preserveDirs = false});
    EXPECT_THAT(ReadText("Objects/tile.lwo"),
                AllOf(HasSubstr(std::string("PNTS\0\x06\xCC\0", 8)), Not(HasSubstr("POLS"))));
}

} // namespace
} // namespace lumbrix::test
