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

/// LWO2's types, big-endian, for the data that a chunk must hold.
class Lwo2Data {
public:
    template <class... Values>
    explicit Lwo2Data(const Values&... values)
    {
        (put(values), ...);
    }

    Bytes bytes;

private:
    void put(std::uint16_t number) { putBytes(number, 2); }
    void put(std::uint32_t number) { putBytes(number, 4); }
    void put(float number) { putBytes(std::bit_cast<std::uint32_t>(number), 4); }
    /// The characters as they stand: an S0 comes from `S0`.
    void put(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

    void putBytes(std::uint32_t number, int count)
    {
        for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(number >> shift));
    }
};

/// The zero that ends a string, and another when that leaves its length odd.
std::string S0(std::string text)
{
    text.push_back('\0');
    if (text.size() % 2 != 0)
        text.push_back('\0');
    return text;
}

/// A chunk and the chunks inside it, one line each: its path of ids and its own data.
using ChunkLines = std::vector<std::pair<std::string, Bytes>>;

/// Inside a surface, with the bytes of data in front of the first sub-chunk.
const std::map<std::string, std::size_t> SubChunkHolders = {
    {"SURF", 0}, {"BLOK", 0}, {"IMAP", 2}, {"TMAP", 0}};

void ReadChunks(ByteView file, std::size_t begin, std::size_t end, std::size_t lengthSize,
                const std::string& path, ChunkLines& lines)
{
    while (begin < end) {
        ASSERT_LE(begin + 4 + lengthSize, end) << path;
        const std::string id(reinterpret_cast<const char*>(file.data() + begin), 4);
        std::size_t length = 0;
        for (std::size_t byte = 0; byte < lengthSize; ++byte)
            length = length << 8 | file[begin + 4 + byte];
        const std::size_t data = begin + 4 + lengthSize;
        ASSERT_LE(data + length, end) << path << id;
        const auto holder = SubChunkHolders.find(id);
        const std::size_t own = holder == SubChunkHolders.end() ? length : holder->second;
        lines.emplace_back(path + id, Bytes(file.begin() + data, file.begin() + data + own));
        if (holder != SubChunkHolders.end()) {
            // A surface begins with two names, and its sub-chunks have shorter lengths.
            std::size_t inside = data + own;
            if (id == "SURF") {
                for (int name = 0; name < 2; ++name) {
                    while (file[inside] != 0)
                        ++inside;
                    inside += inside % 2 == 0 ? 2 : 1;
                }
                lines.back().second.assign(file.begin() + data, file.begin() + inside);
            }
            ReadChunks(file, inside, data + length, 2, path + id + "/", lines);
        }
        begin = data + length;
    }
}

TEST(LightwaveObject, MapsAndSurfacesAreTheFormatsChunks)
{
    const ScratchFolder scratch;
    LWLayer layer{.points = {{.colour = {255, 0, 51, 255}},
                             {.colour = {0, 102, 255, 0}},
                             {.colour = {10, 20, 30, 40}}},
                  .weightMaps = {{"Head", {{2, 0.75f}}}},
                  .polygons = {{.points = {0, 2, 1},
                                .normals = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
                                .part = 0,
                                .surface = 0}},
                  .hasVertexColours = true,
                  .normalMapName = "Normals"};
    const LWSurface surface{.name = "Skin",
                            .comment = "From Figure.m2",
                            .image = "Images/Art/Skin.tga",
                            .colour = {0.25f, 0.5f, 0.75f},
                            .diffuse = 0.875f,
                            .luminosity = 0.125f,
                            .cullBackFaces = false,
                            .hasVertexColours = true};
    WriteLWObject("a.lwo", {{"Part"}, {layer}, {surface}});

    const Bytes file = ReadFile("a.lwo").value();
    ASSERT_EQ(std::string(file.begin(), file.begin() + 4), "FORM");
    ASSERT_EQ(Lwo2Data(static_cast<std::uint32_t>(file.size() - 8)).bytes,
              Bytes(file.begin() + 4, file.begin() + 8));
    ASSERT_EQ(std::string(file.begin() + 8, file.begin() + 12), "LWO2");
    ChunkLines lines;
    ReadChunks(file, 12, file.size(), 4, "", lines);

    using U2 = std::uint16_t;
    using U4 = std::uint32_t;
    const auto parameters = [](U4 subdivision) { return Lwo2Data(subdivision, U4{6}).bytes; };
    const auto colour = [](U2 index, std::array<int, 4> rgba) {
        return Lwo2Data(index, rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f,
                        (255 - rgba[3]) / 255.0f)
            .bytes;
    };
    const auto normal = [](U2 point, float x, float y, float z) {
        return Lwo2Data(point, U2{0}, x, y, z).bytes;
    };
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const U2 none = 0, clip = 1;
    // What no outside reader checks is written out; the geometry's bytes are assimp's.
    const std::optional<Bytes> notHere;
    const std::pair<std::string, std::optional<Bytes>> expected[] = {
        {"TAGS", Lwo2Data(S0("Part"), S0("Skin")).bytes},
        {"LAYR", Lwo2Data(U2{0}, U2{0}, 0.0f, 0.0f, 0.0f, S0("(unnamed)")).bytes},
        {"PNTS", notHere},
        {"VMPA", parameters(4)},
        {"VMAP", notHere},
        {"VMPA", parameters(4)},
        {"VMAP", join({Lwo2Data("RGBA", U2{4}, S0("Colors")).bytes, colour(0, {255, 0, 51, 255}),
                       colour(1, {0, 102, 255, 0}), colour(2, {10, 20, 30, 40})})},
        {"VMPA", parameters(4)},
        {"VMAP", Lwo2Data("WGHT", U2{1}, S0("Head"), U2{2}, 0.75f).bytes},
        {"POLS", notHere},
        {"PTAG", Lwo2Data("PART", U2{0}, U2{0}).bytes},
        {"PTAG", Lwo2Data("SURF", U2{0}, U2{1}).bytes},
        {"VMPA", parameters(0)},
        {"VMAD", join({Lwo2Data("NORM", U2{3}, S0("Normals")).bytes, normal(0, 1, 0, 0),
                       normal(2, 0, 1, 0), normal(1, 0, 0, -1)})},
        {"CLIP", join({Lwo2Data(U4{clip}).bytes,
                       Lwo2Data("STIL", U2{20}, S0("Images/Art/Skin.tga")).bytes})},
        {"SURF", Lwo2Data(S0("Skin"), S0("")).bytes},
        {"SURF/COLR", Lwo2Data(0.25f, 0.5f, 0.75f, none).bytes},
        {"SURF/LUMI", Lwo2Data(0.125f, none).bytes},
        {"SURF/DIFF", Lwo2Data(0.875f, none).bytes},
        {"SURF/SPEC", Lwo2Data(0.0f, none).bytes},
        {"SURF/REFL", Lwo2Data(0.0f, none).bytes},
        {"SURF/TRAN", Lwo2Data(0.0f, none).bytes},
        {"SURF/GLOS", Lwo2Data(0.2f, none).bytes},
        {"SURF/VCOL", Lwo2Data(1.0f, none, "RGBA", S0("Colors")).bytes},
        {"SURF/SMAN", Lwo2Data(3.14159274f).bytes},
        {"SURF/RFOP", Lwo2Data(U2{1}).bytes},
        {"SURF/TROP", Lwo2Data(U2{1}).bytes},
        {"SURF/SIDE", Lwo2Data(U2{3}).bytes},
        {"SURF/BLOK", Bytes{}},
        {"SURF/BLOK/IMAP", Lwo2Data(S0("\x80")).bytes},
        {"SURF/BLOK/IMAP/CHAN", Lwo2Data("COLR").bytes},
        {"SURF/BLOK/IMAP/OPAC", Lwo2Data(U2{0}, 1.0f, none).bytes},
        {"SURF/BLOK/IMAP/ENAB", Lwo2Data(U2{1}).bytes},
        {"SURF/BLOK/IMAP/NEGA", Lwo2Data(U2{0}).bytes},
        {"SURF/BLOK/TMAP", Bytes{}},
        {"SURF/BLOK/TMAP/CNTR", Lwo2Data(0.0f, 0.0f, 0.0f, none).bytes},
        {"SURF/BLOK/TMAP/SIZE", Lwo2Data(1.0f, 1.0f, 1.0f, none).bytes},
        {"SURF/BLOK/TMAP/ROTA", Lwo2Data(0.0f, 0.0f, 0.0f, none).bytes},
        {"SURF/BLOK/TMAP/FALL", Lwo2Data(U2{0}, 0.0f, 0.0f, 0.0f, none).bytes},
        {"SURF/BLOK/TMAP/OREF", Lwo2Data(S0("")).bytes},
        {"SURF/BLOK/TMAP/CSYS", Lwo2Data(U2{0}).bytes},
        {"SURF/BLOK/PROJ", Lwo2Data(U2{5}).bytes},
        {"SURF/BLOK/AXIS", Lwo2Data(U2{2}).bytes},
        {"SURF/BLOK/IMAG", Lwo2Data(clip).bytes},
        {"SURF/BLOK/WRAP", Lwo2Data(U2{1}, U2{1}).bytes},
        {"SURF/BLOK/WRPW", Lwo2Data(1.0f, none).bytes},
        {"SURF/BLOK/WRPH", Lwo2Data(1.0f, none).bytes},
        {"SURF/BLOK/VMAP", Lwo2Data(S0("Texture")).bytes},
        {"SURF/BLOK/AAST", Lwo2Data(U2{1}, 1.0f).bytes},
        {"SURF/BLOK/PIXB", Lwo2Data(U2{1}).bytes},
        {"SURF/CMNT", Lwo2Data(S0("From Figure.m2")).bytes},
        {"SURF/VERS", Lwo2Data(U4{950}).bytes},
    };

    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, expected[i].first);
        if (expected[i].second) {
            EXPECT_EQ(lines[i].second, *expected[i].second) << expected[i].first;
        }
    }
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
