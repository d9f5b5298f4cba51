/*
 * Checks how a character's body texture is put together from layers. Small images are built in
 * memory and served by a sample game; Layers lists them with a region and a layer number, and
 * BlendLayers or ComposeCharTexture turns the list into pixels to compare. The last test covers
 * the step before that, the choice of the file for an item's piece.
 */
#include "character/char_texture.h"
#include "sample/blp_builder.h"
#include "support/games.h"
#include "support/gl_fixture.h"

namespace lumbrix::test {
namespace {

using sample::BuildBlp;
using sample::BuildPlainBlp;

// What remains of the body where no layer has been drawn.
constexpr Pixel Nothing{0, 0, 0, 0};

// Adds in the order given, which matters among layers of the same number.
CharTexture Layers(std::initializer_list<CharTextureComponent> layers)
{
    CharTexture texture;
    for (const auto& [name, region, layer] : layers)
        texture.addLayer(name, region, layer);
    return texture;
}

TEST(BodyTexture, ScalesALayerUprightIntoItsRegionAlone)
{
    const TinyGame game({{"Red.blp", BuildPlainBlp(Red)}, {"Four.blp", BuildBlp(Quadrants())}});
    // Left, top, width and height on a body of 512 by 512, indexed by the region's number. Region
    // 0 is the whole body.
    const std::vector<std::array<int, 4>> places{
        {0, 0, 512, 512},     {0, 0, 256, 128},     {0, 128, 256, 128}, {0, 256, 256, 64},
        {0, 320, 256, 64},    {0, 384, 256, 128},   {256, 0, 256, 128}, {256, 128, 256, 64},
        {256, 192, 256, 128}, {256, 320, 256, 128}, {256, 448, 256, 64}};
    for (int region = 0; region < std::ssize(places); ++region) {
        const Patch red =
            FindColour(BlendLayers(Layers({{"Red.blp", CharRegion{region}}})), Red, 0);
        EXPECT_EQ((std::array{red.left, red.top, red.width(), red.height()}), places[region]);
    }

    // The region spans 256 to 511 across and 192 to 319 down, so these are three of its corners
    // and the pixel just below it.
    const Image body = BlendLayers(Layers({{"Four.blp", CharRegion::LegUpper}}));
    EXPECT_EQ(body.at(256, 192), Red);
    EXPECT_EQ(body.at(511, 192), Green);
    EXPECT_EQ(body.at(511, 319), Yellow);
    EXPECT_EQ(body.at(511, 320), Nothing);
}

TEST(BodyTexture, BlendsByLayerNumberAndThenInTheOrderOfAdding)
{
    const TinyGame game({{"Grey.blp", BuildPlainBlp({100, 100, 100})},
                         {"Veil.blp", BuildPlainBlp({200, 0, 101, 128})},
                         {"Clear.blp", BuildPlainBlp({255, 255, 255, 0})},
                         {"Red.blp", BuildPlainBlp(Red)}});
    // Added from high to low numbers on top of the reds that follow; only sorting puts the veil
    // over the grey. The missing file is skipped, and the clear one changes nothing.
    CharTexture texture = Layers({{"Veil.blp", CharRegion::Hand, 5},
                                  {"Missing.blp", CharRegion::Hand, 6},
                                  {"Clear.blp", CharRegion::Hand, 7}});
    // Enough of one number for an unstable sort to mix them up.
    for (int i = 0; i < 40; ++i)
        texture.addLayer("Red.blp", CharRegion::Hand, 2);
    texture.addLayer("Grey.blp", CharRegion::Hand, 2);

    // Grey is added last on layer 2 and hides the reds. Over it the veil, with alpha 128, gives
    // (200 * 128 + 100 * 127) / 255 = 150 for red; green 49.8 and blue 100.5 are cut to 49 and
    // 100, not rounded.
    EXPECT_EQ(BlendLayers(texture).at(10, 300), (Pixel{150, 49, 100, 255}));
}

TEST(BodyTexture, IsTheFileItselfForASingleLayer)
{
    const TestGl gl;
    const TinyGame game({{"Four.blp", BuildBlp(Quadrants())}});
    // The image keeps its own size and is not scaled into the foot's region.
    EXPECT_EQ(ComposeCharTexture(Layers({{"Four.blp", CharRegion::Foot}, {""}})).pixels(),
              Quadrants());
    // With no layers the result is a clear body of full size.
    EXPECT_EQ(ComposeCharTexture({}).pixels(), Image(512, 512, Nothing));
}

TEST(BodyTexture, FindsAnItemsPieceForTheGenderOrForBoth)
{
    const std::string folder = "Item\\TextureComponents\\LegUpperTexture\\";
    sample::Files files;
    for (const char* name : {"Both_AU_F", "Both_AU_U", "Both_LU_F", "Both_LU_U", "Hers_lu_F"})
        files[folder + name + ".blp"] = BuildPlainBlp(Red);
    const TinyGame game(files);

    // The gender's own file comes before the one for both, except after _LU, where the _U file
    // wins even though an _F exists. If neither is there, the name is used without an ending.
    for (const auto& [name, gender, expected] : {std::tuple{"Both_AU", Female, "Both_AU_F"},
                                                 {"Both_AU", Male, "Both_AU_U"},
                                                 {"Both_LU", Female, "Both_LU_U"},
                                                 {"Hers_lu", Female, "Hers_lu_F"},
                                                 {"Hers_lu", Male, "Hers_lu"}})
        EXPECT_EQ(ItemTextureName(CharRegion::LegUpper, name, gender), folder + expected + ".blp");
    EXPECT_EQ(ItemTextureName(CharRegion::LegUpper, "LU", Male), "");
}

} // namespace
} // namespace lumbrix::test
