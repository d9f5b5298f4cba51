/*
 * Draws small made-up map tiles and compares pixels, above all to show that a chunk looks alike
 * through the shader programs and in plain passes. The tile tests write a tiny game folder, build
 * a MapTile from it and picture its first chunk from above; the scene tests run the sample game
 * through Scene instead. The two ways are switched by the global videoSettings.supportShaders,
 * which must be set before a tile is built, because the choice of texture files already depends on
 * it. InitShaders loads its programs once, so a changed program file counts only after
 * ReleaseShaders.
 */
#include "platform/byte_reader.h"
#include "sample/adt_builder.h"
#include "sample/blp_builder.h"
#include "sample/places.h"
#include "scene/frame_capture.h"
#include "scene/frame_state.h"
#include "scene/scene.h"
#include "scene/world/map_tile.h"
#include "scene/world/shaders.h"
#include "scene/world/wmo.h"
#include "support/games.h"
#include "support/gl_fixture.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"

#include <set>

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::HasSubstr;

constexpr const char* Name = "World\\Test_32_48.adt";

/// `value` in a rectangle of texels, and 0 elsewhere.
Bytes MapOf(int left, int top, int right, int bottom, std::uint8_t value = 255)
{
    // The right and bottom bounds are exclusive: MapOf(32, 0, 64, 64) is the right half of a 64 by
    // 64 map. The rectangle has to lie inside the map, since the fill checks no bounds.
    Bytes map(AlphaMapSize);
    for (int row = top; row < bottom; ++row)
        std::fill_n(map.begin() + row * AlphaMapSide + left, right - left, value);
    return map;
}

/// The tile's first chunk from straight above, filling the picture: x to the right, z downwards.
Image FromAbove(MapTile& tile)
{
    return Render([&] {
        BeginFrame(TestGl::Size, TestGl::Size, {});
        ApplyWorldLighting();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The quarter turn about x below sends world z to minus y. The vertical range therefore
        // runs from -ChunkSide to 0, which puts z = 0 on the top row of the picture.
        glOrtho(0, ChunkSide, -ChunkSide, 0, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glRotatef(90, 1, 0, 0);
        // These two undo the tile's own view direction.
        glRotatef(-135, 0, 1, 0);
        // OpenGL applies the last rotation to a vertex first, so a view that turns by 135 about y
        // and then tilts by 19.4712 about x loses its tilt first and its turn second. Swapping
        // these two calls would leave the ground slanted.
        glRotatef(-19.4712f, 1, 0, 0);
        // With the camera on the tile's corner, the first chunk starts at the origin, where the
        // range given to glOrtho starts too.
        tile.cameraPosition = {tile.baseX, 0, tile.baseZ};
        tile.draw();
    });
}

class MapTileTest : public GlTest {
protected:
    // Runs before the base fixture is torn down, so the programs are released while the GL context
    // of GlTest is still there.
    ~MapTileTest() override { ReleaseShaders(); }

    /// A tile of this one chunk, whose textures are red, green, blue, white and missing.
    void Install(const AdtChunk& chunk, Files files = {})
    {
        // These entries replace any that the caller passed under the same names. Others, such as a
        // Green_s.blp, stay beside them.
        files[Name] =
            BuildAdt({.textures = {"Red.blp", "Green.blp", "Blue.blp", "White.blp", "No.blp"},
                      .chunks = {{0, chunk}}});
        // Their alpha is gloss, and must not show.
        files["Red.blp"] = BuildPlainBlp({255, 0, 0, 0});
        files["Green.blp"] = BuildPlainBlp({0, 255, 0, 0});
        files["Blue.blp"] = BuildPlainBlp(Blue);
        files["White.blp"] = BuildPlainBlp(White);
        // A test may call Install several times: emplace destroys the previous game before it
        // makes the next, so the shaders must be linked again for the new folder.
        game.emplace(files);
        LinkShaders(game->folder.path());
    }

    /// The same picture through the programs and without them.
    static Image BothWays(bool alphaMaps8Bit = false)
    {
        // InitShaders has to come before the first tile. Each tile is built after its own setting
        // of the switch, so that neither carries over textures chosen for the other way.
        InitShaders();
        videoSettings.supportShaders = true;
        MapTile withPrograms(Name, alphaMaps8Bit);
        const Image picture = FromAbove(withPrograms);
        videoSettings.supportShaders = false;
        MapTile inPasses(Name, alphaMaps8Bit);
        EXPECT_THAT(FromAbove(inPasses), LooksLike(picture));
        return picture;
    }

    std::optional<TinyGame> game;
};

// Goes through the three ways of storing an alpha map and through one to four layers. The sample
// points lie well inside their regions, so filtering at the borders cannot change them.
TEST_F(MapTileTest, LayersShadowsAndHolesLieInTheSamePlacesBothWays)
{
    for (const AlphaKind kind : {AlphaKind::FourBit, AlphaKind::EightBit, AlphaKind::Compressed}) {
        // Layer 1 covers the right half, layer 2 the lower half and layer 3 the lower right
        // quarter. The value 0x88 is 8 * 17, so it survives the packing into four bits unchanged.
        const std::vector<AdtLayer> layers{{0},
                                           {1, MapOf(32, 0, 64, 64), kind},
                                           {2, MapOf(0, 32, 64, 64), kind},
                                           {3, MapOf(32, 32, 64, 64, 0x88), kind}};
        for (int count = 1; count <= 4; ++count) {
            SCOPED_TRACE(fmt::format("{} layers of kind {}", count, static_cast<int>(kind)));
            // Bit 3 of the mask opens the fourth square in the top row. A square is 16 pixels wide
            // here, so the hole starts at 3 * 16 = 48 and covers 16 by 16 pixels.
            Install({.layers = {layers.begin(), layers.begin() + count},
                     .shadow = MapOf(0, 0, 16, 16),
                     .holes = count == 4 ? 0x0008u : 0});
            // Only the eight-bit kind needs the tile-wide flag, because a compressed map is marked
            // in its own layer record.
            const Image picture = BothWays(kind == AlphaKind::EightBit);

            constexpr Pixel First{178, 0, 0}, Second{0, 178, 0}, Third{0, 0, 178};
            // The fourth entry is white at 0x88 over blue: 136 / 255 is 0.533, and 178 * 0.533
            // gives 95 for red and green, while blue stays at 178 in both layers.
            const Pixel topmost[] = {First, Second, Third, {95, 95, 178}};
            EXPECT_THAT(picture.at(8, 8), IsPixel({132, 5, 4})) << "in shadow";
            EXPECT_THAT(picture.at(24, 24), IsPixel(First));
            EXPECT_THAT(picture.at(40, 24), IsPixel(count >= 2 ? Second : First));
            EXPECT_THAT(picture.at(24, 48), IsPixel(count >= 3 ? Third : First));
            EXPECT_THAT(picture.at(48, 48), IsPixel(topmost[count - 1]));
            const auto hole = FindColour(picture, Black);
            EXPECT_EQ(hole.count, count == 4 ? 16 * 16 : 0);
            EXPECT_EQ(hole.left, count == 4 ? 48 : 0);
            EXPECT_EQ(hole.top, 0);
        }
    }
}

// A layer without an alpha map must not cover the base, and a layer whose texture cannot be had is
// drawn as plain white.
TEST_F(MapTileTest, WhatIsMissingFromAChunkShowsTheSameBothWays)
{
    Install({.layers = {{0}, {1}}});
    EXPECT_THAT(BothWays(), LooksLike(Image(64, 64, {178, 0, 0}))) << "no alpha map, no shadow";

    // Index 4 names No.blp, which is listed but has no file; index 5 lies beyond the five names.
    for (const std::uint32_t texture : {4, 5}) {
        Install({.layers = {{0}, {texture, MapOf(32, 0, 64, 64)}}});
        EXPECT_THAT(BothWays().at(48, 8), IsPixel({178, 178, 178})) << texture;
    }
}

TEST_F(MapTileTest, DrawsThroughItsProgramFileAndInPassesWhenThatIsUnusable)
{
    Install({.layers = {{0}, {1, MapOf(0, 0, 64, 64)}}});
    // From here no program file is found. The case without a program must run first, because a
    // file written by a later case stays in the folder.
    fs::remove("shaders");
    const struct {
        const char* program;
        Pixel ground;
        bool rejected;
    } cases[] = {
        {nullptr, {0, 178, 0}, false},
        {"!!ARBfp1.0\nMOV result.color, {0, 0, 1, 1};\nEND\n", Blue, false},
        {"!!ARBfp1.0\nNONSENSE;\nEND\n", {0, 178, 0}, true},
    };
    for (const auto& [program, ground, rejected] : cases) {
        // The second program writes constant blue, so a blue ground proves that the file was used.
        // The green of the other cases is the upper layer, drawn in passes.
        if (program)
            game->folder.write("shaders/terrain2.fs", program);
        // Without this, InitShaders would keep what it loaded for the previous case and never read
        // the new file.
        ReleaseShaders();
        const LogCapture log;
        InitShaders();
        EXPECT_EQ(Contains(log.text, "Error loading shader: "), rejected) << log.text;
        MapTile tile(Name);
        EXPECT_THAT(FromAbove(tile).at(8, 8), IsPixel(ground));
    }
}

TEST_F(MapTileTest, TheSixProgramsLoadOnce)
{
    Install({});
    const LogCapture log;
    InitShaders();
    // The second call must neither log again nor create further objects, hence one line in the log
    // and a count of 6.
    InitShaders();
    EXPECT_EQ(log.text, "Shaders enabled\n\n");
    EXPECT_EQ(CountGlObjects(), 6);
}

TEST_F(MapTileTest, TakesItsPlaceFromItsNameAndGlossyTexturesWithPrograms)
{
    Install({}, {{"Green_s.blp", BuildPlainBlp(Green)}, {"a.adt", BuildAdt({})}});
    const MapTile tile(Name);
    // The numbers in the name count tiles of 533.3333 units: 32 * 533.3333 = 17066.666 and 48 *
    // 533.3333 = 25600.
    EXPECT_EQ(tile.baseX, 17066.666f);
    EXPECT_EQ(tile.baseZ, 25600.0f);
    // Red has no glossy twin and keeps its name. Green is replaced by its _s file, but only while
    // the programs are on.
    EXPECT_EQ(tile.textureNames.at(0) + tile.textureNames.at(1), "Red.BlpGreen_s.Blp");
    videoSettings.supportShaders = false;
    EXPECT_EQ(MapTile(Name).textureNames.at(1), "Green.Blp");

    // A name without numbers gives no place, yet the tile loads. A name without a file is what
    // makes ok false.
    EXPECT_TRUE(MapTile("a.adt").ok);
    const LogCapture log;
    EXPECT_FALSE(MapTile("b").ok);
    EXPECT_EQ(log.text, "Loading tile b\nError: loading b\n");
}

TEST_F(MapTileTest, BuildsALiquidFromItsGrid)
{
    Install({});
    LiquidGrid grid = LevelLiquid(2);
    // The bit 0x08 marks a tile as dry. The fill sets it on the 64 tiles, and 0x07 lacks it, so
    // the tile in column 2 of row 3 is the one that is drawn.
    std::ranges::fill(std::span(&grid.tileFlags[0][0], 64), 0x0F);
    grid.tileFlags[3][2] = 0x07;
    // A height this large is not believed: the corner is expected at the surface's own height of
    // 5, not at 100000.5. The shade of 510 tells this corner from its neighbours later on.
    grid.vertices[3][2] = {.shade = 510, .height = 100000.5f};

    // The flags overlap, so the table also checks precedence: 0x14 holds 0x10 and 0x04, and 0x0C
    // holds 0x04 and 0x08. The same surface is filled again each time, and the ocean is what its
    // list draws below.
    const std::pair<std::uint32_t, const char*> kinds[] = {
        {0x14, "XTextures\\lava\\lava.30.blp"},
        {0x0C, "XTextures\\river\\lake_a.30.blp"},
        {0x08, "XTextures\\ocean\\ocean_h.30.blp"}};
    LiquidSurface liquid({10, 5, 20}, 1);
    for (const auto& [flags, lastFrame] : kinds) {
        liquid.initFromMCLQ(grid, flags);
        EXPECT_EQ(liquid.textures.at(29).name(), lastFrame);
        EXPECT_EQ(liquid.type == LiquidSurface::Type::Lava, flags == 0x14);
    }

    // The GL hands back what the list draws; this view makes window coordinates of x and z, and a
    // depth of a tenth of the height.
    glViewport(0, 0, 64, 64);
    glOrtho(0, 64, 0, 64, 0, 10);
    glRotatef(-90, 1, 0, 0);
    struct Corner {
        Vector3 window;
        Vector4 colour, texCoord;
    };
    std::array<float, 200> feedback{};
    // The buffer must be set before feedback mode is entered, or OpenGL refuses the switch. Going
    // back to GL_RENDER returns how many floats were written.
    glFeedbackBuffer(feedback.size(), GL_3D_COLOR_TEXTURE, feedback.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(liquid.displayList.id());
    const int size = glRenderMode(GL_RENDER);

    std::set<float> shades;
    ByteReader reader({reinterpret_cast<std::uint8_t*>(feedback.data()), size * sizeof(float)});
    while (!reader.atEnd()) {
        // A polygon arrives as a token, its corner count and then the corners, everything as
        // floats. A corner has 11 of them: three for the window, four for the colour and four for
        // the texture coordinate.
        ASSERT_EQ(reader.read<float>(), GL_POLYGON_TOKEN);
        for (const Corner& corner : reader.readArray<Corner>(std::lround(reader.read<float>()))) {
            const bool marked = corner.texCoord.z > 1;
            // A texture repeat spans four tiles, so the coordinate times 4 is the position in
            // tiles. The depth is 5 / 10 for the marked corner and 2 / 10 for the others.
            const Vector3 cell{corner.texCoord.x * 4, corner.texCoord.y * 4, marked ? 0.5f : 0.2f};
            EXPECT_THAT(corner.window, IsNear(cell + Vector3{10, 20, 0}));
            EXPECT_TRUE(cell.x >= 2 && cell.x <= 3 && cell.y >= 3 && cell.y <= 4);
            shades.insert(corner.texCoord.z);
        }
    }
    EXPECT_THAT(shades, testing::ElementsAre(0.5f, 1.5f));
}

/// The sample's building and tile in a scene, as the canvas shows them.
class WorldSceneTest : public GlTest {
protected:
    WorldSceneTest() { LinkShaders(game.folder.path()); }

    Image Picture(int width = 320, int height = 240)
    {
        return FrameCapture(scene, width, height).capture();
    }

    Image Building()
    {
        scene.LoadWMO(WaystationFile);
        scene.wmo()->loadGroup(WMO::AllGroups);
        scene.ResetViewWMO(WMO::AllGroups);
        scene.wmo()->doodadSet = 1;
        // updateDoodadSet takes no argument and reads the choice from the field, so the field is
        // written first.
        scene.wmo()->updateDoodadSet();
        return Picture();
    }

    SampleGame game;
    Scene scene;
};

TEST_F(WorldSceneTest, TheSampleTileLoadsCleanlyLooksTheSameBothWaysAndFreesAll)
{
    InitShaders();
    // Counted after InitShaders, so the programs belong to the baseline and do not look like
    // leftovers after Clear.
    const int objects = CountGlObjects();
    const LogCapture log;
    scene.LoadADT(HighlandsFile);
    const auto& chunks = scene.adt()->chunks;
    EXPECT_TRUE(std::ranges::any_of(chunks, [](auto& chunk) { return chunk.liquid.has_value(); }));
    EXPECT_TRUE(
        std::ranges::any_of(chunks, [](auto& chunk) { return !chunk.liquidLayers.empty(); }));
    const Image withPrograms = Picture(800, 600);
    KeepPicture(withPrograms, "highlands");

    videoSettings.supportShaders = false;
    scene.LoadADT(HighlandsFile);
    // Where two triangles claim a pixel at one depth, a pass lays its layer on twice.
    EXPECT_THAT(Picture(800, 600), LooksLike(withPrograms, ChannelTolerance, 0.0005));

    scene.Clear();
    EXPECT_EQ(CountGlObjects(), objects);
    EXPECT_THAT(log.text, HasSubstr("Unloading tile 32,48"));
    EXPECT_THAT(log.text, Not(HasSubstr("Error")));
}

TEST_F(WorldSceneTest, WhatIsShownAfterATileLooksAsOnAFreshStart)
{
    const auto model = [&] {
        scene.LoadModel("World\\Props\\Barrel.m2");
        return Picture();
    };
    // Both reference pictures are taken before any tile has been loaded, so no state of a tile can
    // be in them.
    const Image freshModel = model();
    const Image freshBuilding = Building();
    KeepPicture(Picture(800, 600), "waystation");

    for (const bool programs : {true, false}) {
        videoSettings.supportShaders = programs;
        scene.LoadADT(HighlandsFile);
        // The picture itself is dropped. Drawing the tile is what could leave GL state behind, and
        // the zero tolerance below lets no trace of it pass.
        Picture();
        EXPECT_THAT(model(), LooksLike(freshModel, 0));
        EXPECT_THAT(Building(), LooksLike(freshBuilding, 0));
    }
}

} // namespace
} // namespace lumbrix::test
