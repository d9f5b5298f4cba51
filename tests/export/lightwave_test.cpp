/*
 * Exports a sample figure, a world object and a map tile to Lightwave files, then checks what
 * comes back. The bytes are read in two independent ways, by the reader declared in
 * lightwave_reader.h and by running the assimp tool, and both are compared with values worked out
 * here from the loaded models. The fixture's constructor builds the game files, loads and poses
 * the figure and hangs a helmet on it, so a test body only has to call `write` and compare. Two
 * tests skip the models and pass hand-made layers to `WriteLWObject`, to pin the chunks byte by
 * byte. Expected points, polygons and tags are numbered by how many came before them, so the loops
 * that build them must run in the writers' order.
 */
#include "assimp_reader.h"
#include "export/export_error.h"
#include "export/export_textures.h"
#include "export/lightwave/lw_gather.h"
#include "export/lightwave/modelexport_lwo.h"
#include "lightwave_reader.h"
#include "platform/archive_name.h"
#include "read_back.h"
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
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;

/// assimp mirrors Lightwave's left-handed z, which leaves a quarter turn from our axes.
const Matrix AsAssimpSeesIt = Matrix::newRotation({0, -90, 0});

/// Written out here, so that a fault in the writers' own turn of the axes shows.
constexpr Vector3 InLightwaveAxes(Vector3 v)
{
    // Swapping x and z and negating both mirrors space, as a change of handedness must: (1, 2, 3)
    // becomes (-3, 2, -1).
    return {-v.z, v.y, -v.x};
}

/// Names the first difference, where comparing the whole would print thousands of values.
template <class Range>
void ExpectSameEntries(const Range& read, const Range& expected, const std::string& what)
{
    // This expects rather than asserts, so that the first differing entry is still named when the
    // sizes differ too.
    EXPECT_EQ(std::size(read), std::size(expected)) << what;
    // The walk stops at the end of the shorter range. When one range merely begins the other, one
    // iterator is at its end, nothing may be dereferenced, and the size check above is what
    // reports the difference.
    const auto [r, e] = std::ranges::mismatch(read, expected);
    if (r != std::end(read) && e != std::end(expected))
        ADD_FAILURE() << what << " differ at entry " << std::distance(std::begin(read), r) << ": "
                      << testing::PrintToString(*r) << " in place of "
                      << testing::PrintToString(*e);
}

// The assertion inside the loop returns from this helper alone: the comparisons after it are
// skipped, but the calling test goes on. The layer's number and flags are not compared.
void ExpectSameLayer(const ReadLayer& read, const ReadLayer& expected)
{
    EXPECT_EQ(read.name, expected.name);
    ExpectSameEntries(read.points, expected.points, "points");
    // The loop below visits only the expected maps, so a surplus map in `read` shows up here and
    // nowhere else.
    EXPECT_EQ(read.pointMaps.size(), expected.pointMaps.size());
    for (const auto& [map, values] : expected.pointMaps) {
        const auto found = read.pointMaps.find(map);
        ASSERT_NE(found, read.pointMaps.end()) << map;
        ExpectSameEntries(found->second, values, map);
    }
    ExpectSameEntries(read.polygons, expected.polygons, "polygons");
    EXPECT_EQ(read.polygonTags, expected.polygonTags);
    ExpectSameEntries(read.normals, expected.normals, "normals");
}

/// The surfaces' images are files below `content` with the names expected.
void ExpectSameSurfaces(const std::vector<ReadSurface>& read,
                        const std::vector<ReadSurface>& expected, const fs::path& content)
{
    // The loop indexes both vectors by the same number, so unequal sizes have to end the
    // comparison first.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const ReadSurface& surface = read[i];
        const ReadSurface& source = expected[i];
        SCOPED_TRACE(source.name);
        // The tuples compare their floats exactly, so expected values must be ones that come
        // through the file unchanged, such as 0 and 1.
        EXPECT_EQ(
            std::tie(surface.name, surface.comment, surface.diffuse, surface.luminosity,
                     surface.sides),
            std::tie(source.name, source.comment, source.diffuse, source.luminosity, source.sides));
        EXPECT_EQ(surface.colour, source.colour);
        // Only the file name is compared, since the folders before it depend on the export
        // options. Two images of the same name in different folders look alike here; a test that
        // cares must compare the whole path itself.
        EXPECT_EQ(fs::path(surface.image).filename(), source.image);
        // An empty image path fails as well, because it leaves `content` itself, which is a
        // folder.
        EXPECT_TRUE(fs::is_regular_file(content / surface.image)) << surface.image;
    }
}

/// A motion of one key, at `position`, unturned and unscaled.
void ExpectStill(const SceneItem& item, Vector3 position)
{
    // The nine channels are three of position, three of rotation and three of scale, in that
    // order. Only the position goes through the change of axes, as a zero turn and a scale of one
    // are the same in both systems.
    const Vector3 p = InLightwaveAxes(position);
    EXPECT_THAT(item.channels,
                Pointwise(FloatNear(1e-4f), std::vector<float>{p.x, p.y, p.z, 0, 0, 0, 1, 1, 1}))
        << item.id;
}

/// What a light of a scene comes from.
struct LightSource {
    // The parent is the id of a scene item, such as "40010000" for bone 1 or "10000000" for the
    // object.
    std::string name, parent;
    /// From its parent, in the program's axes.
    Vector3 position;
    /// Its colour times its intensity.
    Vector3 strength;
    // The value that the file must hold, so a caller puts in the fallback of 2.5 itself when the
    // source gives no range.
    float range;
};

/// assimp's Collada export of a scene keeps the colours of its lights, which its own XML leaves
/// out.
fs::path ColladaByAssimp(const fs::path& scene)
{
    // The ending is appended rather than replaced, so a.lws gives a.lws.dae beside it.
    fs::path collada = scene;
    collada += ".dae";
    RunTool({"assimp", "export", scene, collada});
    return collada;
}

/// Its colour, which ends at 1, gives the rest of its strength to its intensity. assimp must see
/// the same in `collada`.
void ExpectLight(const SceneItem& item, const fs::path& collada, const LightSource& source)
{
    // The scene's own text is checked first and assimp's view of it second, so a failure tells
    // whether the file or its reading by assimp differs. `item` and `collada` must come from the
    // same scene.
    SCOPED_TRACE(source.name);
    EXPECT_EQ(item.kind, "AddLight");
    EXPECT_EQ(item.settings.at("LightName"), source.name);
    EXPECT_EQ(item.settings.at("ParentItem"), source.parent);
    ExpectStill(item, source.position);
    const std::vector<float> colour = item.numbers("LightColor");
    // Three numbers are required before the next line indexes them.
    ASSERT_EQ(colour.size(), 3u);
    // Only the product is fixed, not how it is split. A strength of (3, 1.5, 0.75) may be stored
    // as the colour (1, 0.5, 0.25) with an intensity of 3; the bound of 1 on the colour rules out
    // leaving all of it in the colour.
    EXPECT_THAT((Vector3{colour[0], colour[1], colour[2]} * item.numbers("LightIntensity").at(0)),
                IsNear(source.strength, 1e-3f));
    EXPECT_LE(std::ranges::max(colour), 1.0f);
    EXPECT_FLOAT_EQ(item.numbers("LightRange").at(0), source.range);

    // assimp names a light after its item, and leaves out the bone that it hangs on.
    const std::string named = "[@name='" + source.name + "_(" + item.id + ")']";
    // For the figure's first light the name sought is "Figure Light 00_(20000000)". Matching on
    // local names spares the query from Collada's XML namespace.
    const Values matrix = XmlNumbers(collada, "//*[local-name()='node']" + named +
                                                  "/*[local-name()='matrix']/text()");
    // A name that is not found gives no numbers, so this also ends the check before the matrix is
    // indexed.
    ASSERT_EQ(matrix.size(), 16u);
    Values strength, place;
    Append(strength, source.strength);
    // The place is turned by the same matrix that the geometry test applies to its triangles, so
    // lights and meshes are held to one set of axes.
    Append(place, AsAssimpSeesIt.transformPoint(source.position));
    // Collada writes matrices row by row, so the translation is the last entry of each of the
    // first three rows: 3, 7 and 11. The colour here is compared with the whole strength,
    // intensity included.
    ExpectSameValues({{"the colour that assimp sees",
                       XmlNumbers(collada, "//*[local-name()='light']" + named +
                                               "//*[local-name()='color']/text()"),
                       strength},
                      {"the place that assimp sees", {matrix[3], matrix[7], matrix[11]}, place}});
}

/// A figure with two lit lamps, which carries a helmet and is in the middle of a turn. Its head
/// hangs on a bone that comes after it, and its square leans on two bones in shares of its own.
class Lightwave : public SceneTest {
protected:
    // The order matters: the sample files must be in the game before the figure is loaded, and the
    // figure must be loaded before a helmet can be attached to it.
    Lightwave()
    {
        // The second lamp is there for the fallbacks: its colour is not finite and it is given no
        // attenuation end, so the scene has to hold a strength of (1, 1, 1) and a range of 2.5 for
        // it.
        sample::M2 figure{
            .textures = {{"Art\\Quadrants.blp"}},
            .bones = {{.pivot = {0.5f, -0.25f, 0.75f}},
                      {.parent = 2, .pivot = {1, 2, 3}, .role = KeyBone::Head},
                      {.parent = 0, .pivot = {0.25f, 1.5f, 2}}},
            .attachments = {{.id = AttachmentPoint::Helmet, .bone = 1, .position = {0, 0, 3}}},
            .lights = {{.bone = 1,
                        .position = {2, 1, 4},
                        .ambientColor = Vector3{0.25f, 0.5f, 0.125f},
                        .ambientIntensity = 0.75f,
                        .diffuseColor = Vector3{2, 1, 0.5f},
                        .diffuseIntensity = 1.5f,
                        .attenuationEnd = 6.0f},
                       {.position = {3, -1, 2}, .diffuseColor = Vector3{INFINITY, 0, 0}}}};
        // The captured share lives on between calls, so successive vertices get 0.125, 0.375,
        // 0.625 and so on. Different shares at each vertex let a weight written to the wrong point
        // show.
        figure.add(sample::Quad().changed([share = 0.125f](sample::MeshVertex& v) mutable {
            v.skin = sample::Between(1, 2, share);
            share += 0.25f;
        }));
        // Drawn once more unlit, so that two surfaces share a part.
        figure.views[0].passes.push_back({.flags = ModelRenderFlags::Unlit});
        // The head turns on a neck that turns too, so that the pose moves every bone but the root.
        figure.bones[1].rotation.keys(0, {{0, {}}, {1000, sample::Turn(sample::AxisZ, 90)}});
        // Bone 2 is the parent of bone 1, so the head's posed pivot comes from this turn as well
        // as from where the neck itself is.
        figure.bones[2].rotation.keys(0, {{0, {}}, {1000, sample::Turn(sample::AxisX, 90)}});
        // Its texture has the same name as the figure's, in another folder.
        sample::M2 helmet{.textures = {{"..\\Gear\\Quadrants.blp"}}};
        // Both flags differ from the figure's first pass, which makes this surface expect a
        // diffuse of 0 and two visible sides.
        helmet.add(sample::Quad(), {.flags = ModelRenderFlags::Unlit | ModelRenderFlags::TwoSided});
        game.emplace([&](sample::Game& content) {
            content.addFile("Art\\Quadrants.blp", sample::BuildBlp(Quadrants()));
            content.addFile("..\\Gear\\Quadrants.blp", sample::BuildPlainBlp(White));
            content.addFiles(BuildM2("Folk\\Figure.m2", figure));
            content.addFiles(BuildM2("Helmet.m2", helmet));
        });
        // Time 400 lies between the keys at 0 and 1000, so posed pivots differ from those at rest
        // and a mix-up of the two is noticed.
        load("Folk\\Figure.m2").pose({0, 400});
        scene.curAttachment()->addModelChild("Helmet.m2", static_cast<int>(AttachmentPoint::Helmet),
                                             0);
    }

    // The parent folder is made here because tests delete "out" between exports. The path needs a
    // folder part, as it is handed to `create_directories`.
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
    // Each option adds one level: the content option puts "Objects" in front, and the archive
    // option adds "Folk", the folder of the model within the game.
    const Case cases[] = {{true, true, "Objects/Folk/a.lwo"},
                          {true, false, "Objects/a.lwo"},
                          {false, true, "Folk/a.lwo"},
                          {false, false, "a.lwo"}};
    // The model pane's scale must not part the figure from its helmet.
    scene.curAttachment()->scale = 2;
    for (const auto& [contentFolders, archiveFolders, object] : cases) {
        SCOPED_TRACE(object);
        // Without this, files left by an earlier case could satisfy the checks of a later one.
        fs::remove_all("out");
        // Tying the pose to one of the two options covers both poses in four exports, two for
        // each.
        const bool atRest = contentFolders;
        // The two options share a name but not a meaning: the outer one keeps the archive's
        // folders, and the one inside `lightwave` sorts files by their content.
        write("out/a.lwo", {.initPoseOnly = atRest,
                            .preserveDirs = archiveFolders,
                            .lightwave = {.preserveDirs = contentFolders}});
        // The expected triangles come from the same root and the same choice of pose as the
        // export, and so include the helmet.
        ExpectSameTriangles(ReadWithAssimp("out" / object, "out"),
                            TrianglesOf(InitCommon(scene.root, atRest)), AsAssimpSeesIt);
        // The helmet's texture is named with a leading "..". Joined to "out" as it stands, that
        // would make a Gear folder beside "out" instead of below it.
        EXPECT_FALSE(IsFolder("Gear"));
    }
}

TEST_F(Lightwave, TheObjectAndTheSceneHoldTheModelsValues)
{
    const Model& figure = *scene.model();
    const Model& helmet = *scene.curAttachment()->children().at(0)->model();
    // Bone 1 has the role of a key bone and takes its name from that; the others are numbered, as
    // in "Bone_002".
    const auto boneName = [](int bone) {
        return bone == 1 ? std::string("Head") : fmt::format("Bone_{:03}", bone);
    };
    // A bone without a parent hangs on the object, whose id is "10000000". The bone's number fills
    // three hexadecimal digits, so bone 2 is "40020000".
    const auto itemOf = [](int bone) {
        return bone < 0 ? std::string("10000000") : fmt::format("4{:03x}0000", bone);
    };

    // The object: the drawn passes in turn, each a surface of a part and a run of points.
    const std::vector<std::string> partNames = {"Geoset 000", "Child 00 - Helm"};
    struct Pass {
        const Model& model;
        // An index into what `DrawnPasses` returns for this model, not into all of its passes.
        std::size_t drawn;
        // An index into `partNames`, and so also the value of the "PART" tag.
        std::uint16_t part;
        std::string surface;
        float diffuse;
        // The format's value for visible sides: 1 for the front only, 3 for both.
        std::uint16_t sides;
    };
    // The order is that of the surfaces in the file. The figure's two passes draw the same square
    // and share part 0, yet each needs a surface of its own.
    const Pass passes[] = {{figure, 0, 0, "Quadrants", 1, 1},
                           {figure, 1, 0, "Quadrants_Lum", 0, 1},
                           {helmet, 0, 1, "Helm - Quadrants_Lum", 0, 3}};
    // Only the name, the point maps and the tags are filled in, so this layer cannot go through
    // `ExpectSameLayer`, which would also want points, polygons and normals. The geometry is left
    // to the test above.
    ReadLayer expected{.name = "Figure"};
    std::vector<std::string> tags = partNames;
    std::vector<ReadSurface> surfaces;
    for (const auto& [model, index, part, surface, diffuse, sides] : passes) {
        const DrawnPass drawn = DrawnPasses(model).at(index);
        const ModelRenderPass& pass = drawn.pass;
        tags.push_back(surface);
        surfaces.push_back({.name = surface,
                            .comment = model.TextureList[pass.tex],
                            .diffuse = diffuse,
                            .luminosity = 1 - diffuse,
                            .sides = sides,
                            .image = "Quadrants.tga"});
        // Numbering goes on from the points so far. A second pass over the same vertices therefore
        // gets a new run of points, not the numbers of the first.
        std::size_t point = expected.pointMaps["TXUV Texture"].size();
        for (std::size_t vertex = pass.vertexStart; vertex < pass.vertexEnd; ++vertex, ++point) {
            const ModelVertex& source = model.origVertices[vertex];
            // Lightwave's v runs upwards, so it is negated: 0.25 is expected as -0.25.
            expected.pointMaps["TXUV Texture"][point] = {source.texcoords.x, -source.texcoords.y};
            for (std::size_t slot = 0; slot < source.weights.size(); ++slot) {
                // A weight of zero leaves no entry at all, rather than an entry of 0. The helmet's
                // points get none either, since the scene's bones are the figure's alone.
                if (source.weights[slot] != 0 && &model == &figure)
                    expected.pointMaps["WGHT " + boneName(source.boneIndices[slot])][point] = {
                        source.weights[slot] / 255.0f};
            }
        }
        for (std::size_t triangle = 0; triangle < drawn.indices.size() / 3; ++triangle) {
            // The size is taken before the entry is added, which makes it the number of the new
            // polygon. Both kinds of tag must use it, so it is read once.
            const std::size_t polygon = expected.polygonTags["PART"].size();
            expected.polygonTags["PART"][polygon] = part;
            // Surface names follow the part names in the list of tags, and this pass's surface has
            // already been added. With two parts, the first pass gets 2 + 1 - 1 = 2 and the third
            // gets 4.
            expected.polygonTags["SURF"][polygon] =
                static_cast<std::uint16_t>(partNames.size() + surfaces.size() - 1);
        }
    }

    // Everything expected so far holds in either pose; only the pivots and the places of the
    // lights depend on it, and they are worked out inside the loop.
    for (const bool atRest : {true, false}) {
        SCOPED_TRACE(atRest ? "at rest" : "posed");
        fs::remove_all("out");
        write("out/a.lwo", {.initPoseOnly = atRest});
        const ReadObject object = ReadLightwaveObject("out/Objects/Folk/a.lwo");
        EXPECT_EQ(object.tags, tags);
        ASSERT_EQ(object.layers.size(), 1u);
        const ReadLayer& layer = object.layers[0];
        EXPECT_EQ(layer.name, expected.name);
        EXPECT_EQ(layer.pointMaps, expected.pointMaps);
        EXPECT_EQ(layer.polygonTags, expected.polygonTags);
        ExpectSameSurfaces(object.surfaces, surfaces, "out");
        // The figure's and the helmet's images share a file name, so the folder is checked here to
        // tell them apart.
        EXPECT_EQ(object.surfaces[0].image, "Images/Art/Quadrants.tga");

        // The scene: the object, then its bones and its lights, each with a motion of one key.
        const std::vector<SceneItem> items = ReadLightwaveScene("out/Scenes/Folk/a.lws");
        const fs::path collada = ColladaByAssimp("out/Scenes/Folk/a.lws");
        // One object, three bones and two lights make six items. The indices used below rely on
        // this count and order.
        ASSERT_EQ(items.size(), 1 + figure.bones.size() + figure.lights.size());
        EXPECT_EQ(items[0].id, "1 10000000 " + fs::absolute("out/Objects/Folk/a.lwo").string());
        // No parent counts as the origin, so the same subtraction gives a root bone its full
        // pivot. The choice between rest and posed pivots has to match the export's.
        const auto pivot = [&](int bone) {
            return bone < 0 ? Vector3()
                   : atRest ? figure.bones[bone].pivot
                            : figure.bones[bone].transPivot;
        };
        for (int bone = 0; bone < std::ssize(figure.bones); ++bone) {
            const SceneItem& item = items.at(1 + bone);
            const int parent = figure.bones[bone].parent;
            // Scene items are placed relative to their parents, so the difference is taken in the
            // program's axes first and then turned.
            const Vector3 rest = InLightwaveAxes(pivot(bone) - pivot(parent));
            EXPECT_EQ(item.id, itemOf(bone));
            EXPECT_EQ(item.settings.at("BoneName"), boneName(bone));
            EXPECT_EQ(item.settings.at("ParentItem"), itemOf(parent));
            EXPECT_THAT(item.numbers("BoneRestPosition"),
                        Pointwise(FloatNear(1e-4f), std::vector<float>{rest.x, rest.y, rest.z}));
            ExpectStill(item, pivot(bone) - pivot(parent));
            // The square leans on bones 1 and 2, so the root has no weight map. Its item must then
            // name none, and the comparison works both ways.
            const bool weighted = layer.pointMaps.contains("WGHT " + boneName(bone));
            EXPECT_EQ(item.settings.contains("BoneWeightMapName"), weighted) << item.id;
        }
        for (int number = 0; const ModelLight& light : figure.lights) {
            const Vector3 colour = light.diffColor.valueAt(0, 0);
            const float range = light.AttenEnd.valueAt(0, 0);
            // Lights come after the object and all of the bones. The first lamp's strength is (2,
            // 1, 0.5) times 1.5, which is (3, 1.5, 0.75); its ambient colour plays no part.
            ExpectLight(items.at(1 + figure.bones.size() + number), collada,
                        {.name = fmt::format("Figure Light {:02}", number),
                         .parent = itemOf(light.parent),
                         .position = (atRest ? light.pos : light.tpos) - pivot(light.parent),
                         .strength = IsFinite(colour) ? colour * light.diffIntensity.valueAt(0, 0)
                                                      : Vector3{1, 1, 1},
                         .range = range > 0 ? range : 2.5f});
            EXPECT_EQ(items[1 + figure.bones.size() + number].id, fmt::format("2{:07x}", number));
            ++number;
        }
    }
    // This reads the files of the loop's last round, the posed ones. Three passes of two triangles
    // each make the six faces, which also shows that the scene leads assimp to its object.
    EXPECT_THAT(RunTool({"assimp", "info", "out/Scenes/Folk/a.lws", "--raw"}),
                AllOf(ContainsRegex("Faces: +6"), ContainsRegex("Lights: +2"),
                      HasSubstr("Images/Art/Quadrants.tga")));
}

TEST_F(Lightwave, LogsWhetherItTakesThePose)
{
    // The capture has to exist before the export starts, and its text is read before it goes out
    // of scope.
    const auto logOf = [&](const Model& model, bool initPoseOnly) {
        const LogCapture log;
        ExportM2toLWO(scene.root, model, "a.lwo", {.initPoseOnly = initPoseOnly});
        return log.text;
    };
    // The spelling is that of the logged message and has to match it letter for letter.
    EXPECT_THAT(logOf(*scene.model(), false), HasSubstr("Using Verticies"));
    EXPECT_THAT(logOf(*scene.model(), true), HasSubstr("Using Original Verticies"));
    // Loaded the way a world object loads its doodads.
    const Model still("Helmet.m2");
    // The last expectation means something only for a model that is not animated: asked for the
    // pose, the export still has to take the original vertices.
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
        // The inner scope ends the shortage of space, so that the export further down fails for a
        // reason of its own.
        const FullDisk full(400);
        EXPECT_THROW(write("out/a.lwo", noScene), ExportError);
    }
    // Both steps are needed to leave nothing to draw: with only the geoset hidden, the helmet
    // would still be exported.
    scene.curAttachment()->delChildren();
    scene.model()->showGeosets[0] = false;
    EXPECT_THROW(write("out/a.lwo", noScene), ExportError);
    EXPECT_EQ(ReadText("out/a.lwo"), earlier);
}

TEST_F(GlTest, LightwaveIndicesGrowToFourBytes)
{
    const ScratchFolder scratch;
    // An index takes two bytes below 0xFF00 and four from there on, with a first byte of 0xFF as
    // the mark. The corners 0xFEFF and 0xFF00 lie on either side of that limit, and 0xFF01 points
    // are the fewest that hold both.
    LWLayer layer{.points = std::vector<LWPoint>(0xFF01), .polygons = {{{0xFEFF, 0xFF00, 0}}}};
    // Each of the two corners gives one coordinate of the maximum, so (1, 2) comes out only if
    // both indices are read correctly.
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
    // The search covers the whole file and minds the case, so the names "Part" and "Surface" are
    // not taken for the ids "PART" and "SURF".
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
    // With neither parts nor surfaces to name, the tag chunk is left out altogether rather than
    // written empty.
    EXPECT_FALSE(holds({{}, {layer}, {}}, "PTAG"));
}

/// LWO2's types, big-endian, for the data that a chunk must hold.
class Lwo2Data {
public:
    // The fold over the comma runs from left to right, so the bytes stand in the order of the
    // arguments. A plain int fits several of the `put` overloads equally well and does not
    // compile, which is why callers spell out the width, as in `U2{1}`.
    template <class... Values>
    explicit Lwo2Data(const Values&... values)
    {
        (put(values), ...);
    }

    Bytes bytes;

private:
    void put(std::uint16_t number) { putBytes(number, 2); }
    void put(std::uint32_t number) { putBytes(number, 4); }
    // The float's bits are written as they are, not its value rounded to a whole number.
    void put(float number) { putBytes(std::bit_cast<std::uint32_t>(number), 4); }
    /// The characters as they stand: an S0 comes from `S0`.
    void put(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

    // The highest byte goes first: 0x1234 in two bytes uses the shifts 8 and 0 and gives 12, then
    // 34.
    void putBytes(std::uint32_t number, int count)
    {
        for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(number >> shift));
    }
};

/// The zero that ends a string, and another when that leaves its length odd.
std::string S0(std::string text)
{
    // "Head" has four characters, becomes five with its zero and six with the padding. "Normals"
    // comes to eight and needs none, and an empty string takes two bytes.
    text.push_back('\0');
    if (text.size() % 2 != 0)
        text.push_back('\0');
    return text;
}

TEST(LightwaveObject, MapsAndSurfacesAreTheFormatsChunks)
{
    const ScratchFolder scratch;
    // The layer has no name, so "(unnamed)" is expected. Normals belong to corners, not points:
    // with the corners 0, 2, 1 the third normal is that of point 1, and the expected entries
    // follow the same order.
    LWLayer layer{.points = {{{1, 2, 3}, {0.25f, 0.75f}, {255, 0, 51, 255}},
                             {{-4, 5, 6}, {0.5f, 0.125f}, {0, 102, 255, 0}},
                             {{7, -8, 9}, {0.375f, 0.625f}, {10, 20, 30, 40}}},
                  .weightMaps = {{"Head", {{2, 0.75f}}}},
                  .polygons = {{.points = {0, 2, 1},
                                .normals = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
                                .part = 1,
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
    // A layer without polygons, colours or weights must give just its header, its points and its
    // texture map. It also shows that layers are numbered from 0.
    const LWLayer second{.name = "Second", .points = {{{10, 11, 12}, {0.0625f, 0.875f}}}};
    WriteLWObject("a.lwo", {{"Part", "Other"}, {layer, second}, {surface}});

    const Bytes file = ReadFile("a.lwo").value();
    ASSERT_EQ(std::string(file.begin(), file.begin() + 4), "FORM");
    // The length in the header leaves out the id and the length itself, eight bytes in all.
    ASSERT_EQ(Lwo2Data(static_cast<std::uint32_t>(file.size() - 8)).bytes,
              Bytes(file.begin() + 4, file.begin() + 8));
    ASSERT_EQ(std::string(file.begin() + 8, file.begin() + 12), "LWO2");
    ChunkLines lines;
    // The first chunk begins after "FORM", the length and "LWO2", which take four bytes each.
    ReadChunks(file, 12, file.size(), 4, "", lines);

    using U2 = std::uint16_t;
    using U4 = std::uint32_t;
    const auto parameters = [](U4 subdivision) { return Lwo2Data(subdivision, U4{6}).bytes; };
    // The last component is the opposite of alpha: 255 gives 0, and 40 gives 215/255.
    const auto colour = [](U2 index, std::array<int, 4> rgba) {
        return Lwo2Data(index, rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f,
                        (255 - rgba[3]) / 255.0f)
            .bytes;
    };
    // An entry names its point and then its polygon, which is 0 here as the layer has only one.
    const auto normal = [](U2 point, float x, float y, float z) {
        return Lwo2Data(point, U2{0}, x, y, z).bytes;
    };
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // As the last value of a surface setting, 0 says that no envelope drives it. The clip's number
    // has to be the same in "CLIP" and in the "IMAG" that refers to it.
    const U2 none = 0, clip = 2;
    const auto uvs = [](std::initializer_list<std::array<float, 2>> points) {
        Bytes map = Lwo2Data("TXUV", U2{2}, S0("Texture")).bytes;
        for (U2 point = 0; const auto [u, v] : points) {
            const Bytes entry = Lwo2Data(point++, u, -v).bytes;
            map.insert(map.end(), entry.begin(), entry.end());
        }
        return map;
    };
    // Each row is a chunk's path and its own data without its children, in file order. The 20 in
    // "STIL" is the padded length of the image's path, 19 characters and a zero. The "SURF" tag is
    // 2 because two part names come before "Skin", and "SIDE" is 3 because back faces are not
    // culled.
    const std::pair<std::string, Bytes> expected[] = {
        {"TAGS", Lwo2Data(S0("Part"), S0("Other"), S0("Skin")).bytes},
        {"LAYR", Lwo2Data(U2{0}, U2{0}, 0.0f, 0.0f, 0.0f, S0("(unnamed)")).bytes},
        {"PNTS", Lwo2Data(1.0f, 2.0f, 3.0f, -4.0f, 5.0f, 6.0f, 7.0f, -8.0f, 9.0f).bytes},
        {"VMPA", parameters(4)},
        {"VMAP", uvs({{0.25f, 0.75f}, {0.5f, 0.125f}, {0.375f, 0.625f}})},
        {"VMPA", parameters(4)},
        {"VMAP", join({Lwo2Data("RGBA", U2{4}, S0("Colors")).bytes, colour(0, {255, 0, 51, 255}),
                       colour(1, {0, 102, 255, 0}), colour(2, {10, 20, 30, 40})})},
        {"VMPA", parameters(4)},
        {"VMAP", Lwo2Data("WGHT", U2{1}, S0("Head"), U2{2}, 0.75f).bytes},
        {"POLS", Lwo2Data("FACE", U2{3}, U2{0}, U2{2}, U2{1}).bytes},
        {"PTAG", Lwo2Data("PART", U2{0}, U2{1}).bytes},
        {"PTAG", Lwo2Data("SURF", U2{0}, U2{2}).bytes},
        {"VMPA", parameters(0)},
        {"VMAD", join({Lwo2Data("NORM", U2{3}, S0("Normals")).bytes, normal(0, 1, 0, 0),
                       normal(2, 0, 1, 0), normal(1, 0, 0, -1)})},
        {"LAYR", Lwo2Data(U2{1}, U2{0}, 0.0f, 0.0f, 0.0f, S0("Second")).bytes},
        {"PNTS", Lwo2Data(10.0f, 11.0f, 12.0f).bytes},
        {"VMPA", parameters(4)},
        {"VMAP", uvs({{0.0625f, 0.875f}})},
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

    // The loop indexes both lists together, so the counts must agree first.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, expected[i].first);
        EXPECT_EQ(lines[i].second, expected[i].second) << expected[i].first;
    }
}

TEST_F(GlTest, AWorldObjectAndATileGoToLightwave)
{
    const SampleGame game;
    WMO wmo(sample::WaystationFile);
    // All groups have to be loaded before the export and the loops below, which read their
    // vertices and batches.
    wmo.loadGroup(WMO::AllGroups);
    ExportWMOtoLWO(wmo, "a.lwo", {});

    // The world object's axes, turned as Lightwave's are to the program's.
    const auto fromFile = [](Vector3 v) { return Vector3{v.y, v.z, -v.x}; };
    const bool coloured = std::ranges::any_of(wmo.groups, &WMOGroupPart::hasVertexColours);
    // The sample must hold groups of both kinds, or the fallback colour below would go untested.
    ASSERT_TRUE(coloured && !wmo.groups[0].hasVertexColours);
    std::vector<std::string> tags;
    ReadLayer expected{.name = ExportStem(wmo.name)};
    std::vector<ReadSurface> surfaces;
    for (const WMOGroupPart& group : wmo.groups) {
        for (const WMOBatch& batch : group.batches) {
            const std::string texture = wmo.textureOf(batch).name();
            const WMOMaterial* const material = wmo.materialOf(batch);
            // A batch may have no material, and then counts as one-sided.
            const bool twoSided = material && (material->flags & WMOMaterial::TwoSided);
            // There is a surface for each batch, even when two of them use the same texture.
            surfaces.push_back({.name = ExportStem(texture),
                                .comment = texture,
                                .colour = {0.75f, 0.75f, 0.75f},
                                .diffuse = 1,
                                .sides = static_cast<std::uint16_t>(twoSided ? 3 : 1),
                                .image = ExportStem(texture) + ".tga"});
            const std::size_t first = expected.points.size();
            // `maxIndex` is included in the range. An empty batch whose two ends are equal would
            // still add one point, hence the test of its count.
            for (std::size_t index = batch.minIndex; batch.count > 0 && index <= batch.maxIndex;
                 ++index) {
                const std::size_t point = expected.points.size();
                expected.points.push_back(fromFile(group.vertices[index]));
                const Vector2 uv = group.texCoords[index];
                expected.pointMaps["TXUV Texture"][point] = {uv.x, -uv.y};
                // Once any group has colours, the map covers all points; those of groups without
                // take the default colour.
                const WMOColour colour =
                    group.hasVertexColours ? group.vertexColours[index] : WMOColour();
                expected.pointMaps["RGBA Colors"][point] = {colour.r / 255.0f, colour.g / 255.0f,
                                                            colour.b / 255.0f,
                                                            (255 - colour.a) / 255.0f};
            }
            const std::span<const std::uint16_t> indices = group.indicesOf(batch);
            for (std::size_t k = 0; k < indices.size(); k += 3) {
                const std::size_t polygon = expected.polygons.size();
                std::vector<std::size_t>& corners = expected.polygons.emplace_back();
                // The change of axes is a mirroring, which reverses a triangle's winding.
                // Exchanging the last two corners turns it back.
                for (const std::size_t offset : {0u, 2u, 1u}) {
                    const std::uint16_t vertex = indices[k + offset];
                    // From an index within the group to one within the layer: with 24 points
                    // before the batch and a `minIndex` of 10, vertex 12 becomes point 26.
                    corners.push_back(first + vertex - batch.minIndex);
                    expected.normals[{polygon, corners.back()}] = fromFile(group.normals[vertex]);
                }
                // The group's own name is added only after its batches, so the size is this
                // group's index until then.
                expected.polygonTags["PART"][polygon] = static_cast<std::uint16_t>(tags.size());
                // All of the group names come before the surfaces. With three groups, the first
                // batch gets 3 + 1 - 1 = 3.
                expected.polygonTags["SURF"][polygon] =
                    static_cast<std::uint16_t>(wmo.groups.size() + surfaces.size() - 1);
            }
        }
        tags.push_back(group.name);
    }
    // The surfaces' names follow the parts'.
    for (const ReadSurface& surface : surfaces)
        tags.push_back(surface.name);

    const fs::path object = DiskPath("Objects", FolderOf(wmo.name)) / "a.lwo";
    EXPECT_EQ(ReadWithAssimp(object, ".").size(), expected.polygons.size());
    const ReadObject read = ReadLightwaveObject(object);
    EXPECT_EQ(read.tags, tags);
    ASSERT_EQ(read.layers.size(), 1u);
    ExpectSameLayer(read.layers[0], expected);
    ExpectSameSurfaces(read.surfaces, surfaces, ".");

    const fs::path sceneFile = DiskPath("Scenes", FolderOf(wmo.name)) / "a.lws";
    const std::vector<SceneItem> items = ReadLightwaveScene(sceneFile);
    const fs::path collada = ColladaByAssimp(sceneFile);
    // A world object has no bones, so its lights follow the object directly and hang on it.
    ASSERT_EQ(items.size(), 1 + wmo.lights.size());
    EXPECT_EQ(items[0].id, "1 10000000 " + fs::absolute(object).string());
    for (std::size_t number = 0; number < wmo.lights.size(); ++number) {
        const WMOLight& light = wmo.lights[number];
        // The numbers in these names are not padded, unlike those of a figure's lights. A light
        // without attenuation gets the fallback range of 2.5.
        ExpectLight(items[1 + number], collada,
                    {.name = fmt::format("{} Light {}", expected.name, number),
                     .parent = "10000000",
                     .position = light.position,
                     .strength = light.colour.unpacked().xyz() * light.intensity,
                     .range = light.useAttenuation ? light.attenuationEnd : 2.5f});
    }

    const MapTile tile(sample::HighlandsFile);
    // Only the archive's folders are turned off, so the file still goes below "Objects".
    ExportADTtoLWO(tile, "tile.lwo", {.preserveDirs = false});
    // No polygons, tags or normals are filled in, so the comparison at the end also requires that
    // the tile's layer has none.
    ReadLayer heights{.name = ExportStem(tile.name)};
    for (const MapChunk& chunk : tile.chunks) {
        for (const auto& [x, y, z] : chunk.vertices) {
            // The size is the number of the point that the next line adds, so the map's entry has
            // to come first.
            heights.pointMaps["TXUV Texture"][heights.points.size()] = {0, 0};
            heights.points.push_back({z, y, -x});
        }
    }
    const ReadObject tileObject = ReadLightwaveObject("Objects/tile.lwo");
    ASSERT_EQ(tileObject.layers.size(), 1u);
    // A whole tile has 256 chunks of 145 heights each. The fixed number keeps the comparison below
    // from passing with points lacking on both sides.
    EXPECT_EQ(tileObject.layers[0].points.size(), 37120u);
    ExpectSameLayer(tileObject.layers[0], heights);
}

} // namespace
} // namespace lumbrix::test
