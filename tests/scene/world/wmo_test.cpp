/*
 * Builds small WMOs from short descriptions, opens them through the scene and compares pixels of
 * the rendered picture with what is expected. Open may run several times in a test, since it
 * clears the scene and replaces the game. Tests that look at doodads first choose a set and call
 * updateDoodadSet.
 */
#include "file_edits.h"
#include "sample/blp_builder.h"
#include "sample/m2_builder.h"
#include "sample/wmo_builder.h"
#include "scene/frame_capture.h"
#include "scene/scene.h"
#include "scene/world/wmo.h"
#include "support/games.h"
#include "support/gl_fixture.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::ElementsAre;
using testing::HasSubstr;
using Material = WMOMaterialRecord;

constexpr const char* Name = "World\\Inn.wmo";
constexpr Pixel Nothing{0, 0, 0, 0};
constexpr Pixel Lit{178, 178, 178};

/// The default view has room for four of these side by side.
Mesh Panel(int place)
{
    // Centres lie at -31.5, -10.5, 10.5 and 31.5, a gap of 1 apart. With 84 units across 64
    // pixels, panel 0 is centred on column (42 - 31.5) * 64 / 84 = 8, where Places looks.
    return Quad(20, 20).moved({0, place * 21 - 31.5f, 0});
}

Vector3 PlaceOf(int place)
{
    return {5, place * 20 - 30.0f, 0};
}

class WmoTest : public GlTest {
protected:
    /// Opens the object whole, among plain textures and the models White, Red and Green.
    WMO& Open(const Wmo& description, Files files = {})
    {
        // merge keeps entries that are already there, so a file from the caller, such as a damaged
        // group, wins over the built one.
        files.merge(BuildWmo(Name, description));
        for (const auto& [name, colour] : {std::pair<std::string, Pixel>("White", White),
                                           {"Red", Red},
                                           {"Green", Green},
                                           {"Faint", {255, 255, 255, 50}},
                                           {"Clear", {255, 255, 255, 0}}}) {
            files[name + ".blp"] = BuildPlainBlp(colour);
            M2 model{.textures = {{name + ".blp"}}};
            model.add(Quad(10, 10),
                      {.flags = name == "White" ? std::uint16_t{0} : ModelRenderFlags::Unlit});
            files.merge(BuildM2(name + ".m2", model));
        }
        // The scene lets go of the old object while its game is still open. emplace then destroys
        // the old game first, so the next scratch folder remembers the right working folder.
        scene.Clear();
        game.emplace(files);
        scene.backgroundColour = {};
        scene.LoadWMO(Name);
        scene.wmo()->loadGroup(WMO::AllGroups);
        scene.ResetViewWMO(WMO::AllGroups);
        return *scene.wmo();
    }

    Image Picture() { return FrameCapture(scene, 64, 64).capture(); }

    /// What shows at the four places.
    std::vector<Pixel> Places()
    {
        const Image picture = Picture();
        return {picture.at(8, 32), picture.at(24, 32), picture.at(40, 32), picture.at(56, 32)};
    }

    static auto Are(Pixel a, Pixel b, Pixel c, Pixel d)
    {
        return ElementsAre(IsPixel(a), IsPixel(b), IsPixel(c), IsPixel(d));
    }

    // Declared before the scene, so it is destroyed after it and the archives outlive what was
    // loaded from them.
    std::optional<TinyGame> game;
    Scene scene;
};

TEST_F(WmoTest, MaterialsDecideWhatIsCutOutCulledAndGlowing)
{
    constexpr Pixel Faint{178, 178, 178, 50};
    // Panel 0 shows `front` and the inside-out panel 1 shows `back`. When the third value of a
    // material is 1, CutOut drops texels of alpha 50 unless KeepFaintTexels is set, and texels of
    // alpha 0 vanish even without CutOut.
    const struct {
        WmoMaterial material;
        Pixel front, back;
    } cases[] = {
        {{"White.blp"}, Lit, Nothing},
        {{"White.blp", Material::TwoSided}, Lit, Lit},
        {{"White.blp", Material::Glowing}, White, Nothing},
        {{"Faint.blp", Material::CutOut, 0}, Faint, Nothing},
        {{"Faint.blp", Material::CutOut, 1}, Nothing, Nothing},
        {{"Faint.blp", Material::CutOut | Material::KeepFaintTexels, 1}, Faint, Nothing},
        {{"Clear.blp", 0, 1}, Nothing, Nothing},
    };
    for (const auto& [material, front, back] : cases) {
        SCOPED_TRACE(material.texture + " " + std::to_string(material.flags));
        // The last two panels show that nothing lingers, and that an unknown material is plain.
        Open({.materials = {material, {"Faint.blp"}},
              .groups = {{{{Panel(0)}, {Panel(1).insideOut()}, {Panel(2), 1}, {Panel(3), 9}}}}});
        EXPECT_THAT(Places(), Are(front, back, Faint, Lit));
    }
}

TEST_F(WmoTest, TexturesStandUprightAndRepeat)
{
    Open({.materials = {{"Quadrants.blp", Material::Glowing}},
          .groups = {{{{Quad(84, 84).tiled(2, 1)}}}}},
         {{"Quadrants.blp", BuildBlp(Quadrants())}});
    // Each copy of the texture takes 32 columns. Column 40 is 8 into the second copy, on its left
    // half, and column 56 is 24 into it, on its right half.
    const Image picture = Picture();
    EXPECT_THAT(picture.at(40, 16), IsColour(Red));
    EXPECT_THAT(picture.at(56, 48), IsColour(Yellow));
}

TEST_F(WmoTest, APictureOfAnySizeKeepsProportionsAndTheCamera)
{
    Open({.materials = {{"Red.blp", Material::Glowing}}, .groups = {{{{Quad(21, 21)}}}}});
    // Half the square's width, which puts its right edge on the middle column. 84 units fill the
    // height at either width, so the 21 units of the square take 21 * 100 / 84 = 25 pixels.
    scene.camera.pos.x = 10.5f;
    for (const auto& [width, height] : {std::pair(150, 100), {70, 100}}) {
        const auto square = FindColour(FrameCapture(scene, width, height).capture(), Red);
        EXPECT_NEAR(square.width(), 25, 1);
        EXPECT_NEAR(square.height(), 25, 1);
        EXPECT_NEAR(square.right, width / 2, 1);
    }
}

TEST_F(WmoTest, VertexColoursLightOnlyIndoorGroups)
{
    // The members run blue, green, red, alpha, so this shows as {255, 128, 0}. The alpha of 0 must
    // not make the cut-out material drop the panel.
    const auto orange = [](const MeshVertex&) { return WMOColour{0, 128, 255, 0}; };
    Open({.materials = {{"White.blp", Material::CutOut, 1}},
          .groups = {{.pieces = {{Panel(0)}}, .indoor = true, .colourAt = orange},
                     {.pieces = {{Panel(1)}}, .indoor = true},
                     {.pieces = {{Panel(2)}}, .colourAt = orange},
                     {.pieces = {{Panel(3)}}}}});
    // Outdoors the colours give no tint, but a group that has them shows full white instead of
    // Lit.
    EXPECT_THAT(Places(), Are({255, 128, 0}, Lit, White, Lit));
}

TEST_F(WmoTest, ShowsTheChosenGroupsAndLeavesOutADamagedOne)
{
    const Wmo inn{.materials = {{"White.blp"}},
                  .groups = {{{{Panel(0)}}}, {{{Panel(1)}}}, {{{Panel(2)}}}, {{{Panel(3)}}}}};
    const std::string damaged = "World\\Inn_001.wmo";
    const LogCapture log;
    WMO& wmo = Open(inn, {{damaged, Edited(BuildWmo(Name, inn).at(damaged), "MOVI", 0, -1)},
                          {"World\\Inn_003.wmo", Bytes(40)}});
    EXPECT_THAT(Places(), Are(Lit, Nothing, Lit, Nothing));
    EXPECT_THAT(log.text, HasSubstr("Error: WMO group World\\Inn_001.wmo is damaged"));
    EXPECT_TRUE(wmo.groups[3].ok) << "a file without chunks is an empty group";

    // Loading again must free what the first load created, or the count would grow.
    const int objects = CountGlObjects();
    wmo.loadGroup(WMO::AllGroups);
    EXPECT_EQ(CountGlObjects(), objects);

    // 2 has to come first: 4 and -2 name no group and must leave that choice as it is.
    for (const int index : {2, 4, -2}) {
        wmo.loadGroup(index);
        EXPECT_THAT(Places(), Are(Nothing, Nothing, Lit, Nothing)) << index;
    }
    EXPECT_TRUE(wmo.groups[0].vertices.empty());

    scene.Clear();
    EXPECT_EQ(CountGlObjects(), 0);
    scene.LoadWMO("Missing.wmo");
    scene.wmo()->loadGroup(WMO::AllGroups);
    EXPECT_THAT(Places(), Are(Nothing, Nothing, Nothing, Nothing));
    EXPECT_THAT(log.text, HasSubstr("Error: Couldn't load WMO Missing.wmo."));
}

TEST_F(WmoTest, DrawsTheDoodadsOfTheChosenSetInTheShownGroups)
{
    // A set is a name, its first doodad and a count. In 32 bits 3 + UINT32_MAX wraps round to 2,
    // yet Endless must still show doodad 3 and stop there. The names also differ from the files
    // Red.m2 and Green.m2 in case and extension.
    WMO& wmo = Open({.groups = {{.doodadRefs = {0, 1, 3}}, {.doodadRefs = {1, 2}}},
                     .doodads = {{"red.mdx", PlaceOf(0)},
                                 {"green.mdx", PlaceOf(1)},
                                 {"green.mdx", PlaceOf(2)},
                                 {"red.mdx", PlaceOf(3)}},
                     .doodadSets = {{"Default", 0, 1}, {"Two", 1, 2}, {"Endless", 3, UINT32_MAX}}});
    const auto choose = [&](int set, bool withDefault) {
        wmo.doodadSet = set;
        wmo.showDefaultDoodads = withDefault;
        wmo.updateDoodadSet();
        return Places();
    };
    EXPECT_THAT(choose(WMO::NoDoodads, true), Are(Nothing, Nothing, Nothing, Nothing));
    EXPECT_THAT(choose(3, true), Are(Nothing, Nothing, Nothing, Nothing));
    EXPECT_EQ(wmo.modelManager.size(), 0u);
    EXPECT_THAT(choose(2, false), Are(Nothing, Nothing, Nothing, Red));
    EXPECT_THAT(choose(1, true), Are(Red, Green, Green, Nothing));
    EXPECT_EQ(wmo.doodads[1].model, wmo.doodads[2].model);

    // Only group 1 refers to doodad 2, so its model is dropped. Doodad 3 stays hidden because it
    // is in neither shown set.
    wmo.loadGroup(0);
    EXPECT_THAT(Places(), Are(Red, Green, Nothing, Nothing));
    EXPECT_EQ(wmo.doodads[2].model, nullptr);
}

TEST_F(WmoTest, ADoodadIsTurnedAndScaledAsItsRecordSays)
{
    // A flag that points up and to the right of its origin, until a quarter turn about the line of
    // sight makes it point up and to the left.
    M2 flag{.textures = {{"Red.blp"}}};
    flag.add(Quad(10, 5).moved({0, 5, 2.5f}), {.flags = ModelRenderFlags::Unlit});
    WMO& wmo = Open({.groups = {{.doodadRefs = {0}}},
                     .doodads = {{"Flag.m2", {}, Turn(AxisX, 90), 3}},
                     .doodadSets = {{"Default", 0, 1}}},
                    BuildM2("Flag.m2", flag));
    wmo.doodadSet = 0;
    wmo.updateDoodadSet();
    // Turned and scaled, the flag is 15 units wide and 30 high, or 11.4 by 22.9 pixels. It ends at
    // the centre, 32, so it starts near column 21 and row 9.
    const auto patch = FindColour(Picture(), Red);
    EXPECT_THAT((std::array{patch.left, patch.top, patch.right, patch.bottom}),
                ElementsAre(21, 9, 31, 31));
}

TEST_F(WmoTest, ARoomLightsItsDoodadsFromTheNearestLight)
{
    const auto white = [](const MeshVertex&) { return WMOColour{}; };
    const WMOColour red{0, 0, 255};
    // Only the first group is indoor and has vertex colours, so only its doodads take on the red.
    // Doodads 2 and 3 stay Dim although their records hold the same colour.
    Wmo inn{.groups = {{.indoor = true, .colourAt = white, .doodadRefs = {0, 1}},
                       {.indoor = true, .doodadRefs = {2}},
                       {.colourAt = white, .doodadRefs = {3}}},
            .lights = {{.position = PlaceOf(0) + AxisX}, {.position = PlaceOf(1) - AxisX}},
            .doodadSets = {{"Default", 0, 4}}};
    for (int place = 0; place < 4; ++place)
        inn.doodads.push_back({"White.m2", PlaceOf(place), {}, 1, red});

    WMO& wmo = Open(inn);
    wmo.doodadSet = 0;
    wmo.updateDoodadSet();
    // The second is lit from behind, so it gets only its light's ambient share.
    constexpr Pixel Dim{89, 89, 89};
    EXPECT_THAT(Places(), Are({255, 89, 89}, {166, 89, 89}, Dim, Dim));

    inn.lights.clear();
    // With no light to point at, lightDelta falls back to this direction.
    EXPECT_THAT(Open(inn).doodads[1].lightDelta, IsNear({1, 1, 1}));
}

} // namespace
} // namespace lumbrix::test
