/*
 * Draws small scenes through the fixture and judges them by the colour, count and position of
 * pixels. Most tests show a flat square, change one setting of the scene, its lights or the video
 * settings, and take another picture. The settings are read anew for a picture, so a change made
 * through a reference to a light or model shows in the next one. Backgrounds, the sky, the mask
 * and a model's own camera are tested in the same way.
 */
#include "data/settings.h"
#include "platform/image_file.h"
#include "scene_fixture.h"

namespace lumbrix::test {
namespace {

// No flag at all: a surface takes light unless ModelRenderFlags::Unlit is set.
constexpr std::uint16_t Lit = 0;

Pixel Grey(std::uint8_t level)
{
    return {level, level, level};
}

class SceneDrawingTest : public SceneTest {
protected:
    /// A white, lit square in the middle of the view, under one light that only has a diffuse part.
    LightDetails& showLitSquare()
    {
        // Loading places a model below the middle of the view, so its height is reset for centre()
        // to hit the square.
        show(SquareModel("White", 1, Lit)).pos.y = 0;
        LightDetails& light = scene.lighting.lights[0];
        light.ambience = light.specular = {0, 0, 0, 1};
        light.pos = {0, 0, 1, 1};
        return light;
    }

    fs::path savePicture(const std::string& name, const Image& image)
    {
        // The format follows from the extension and is dereferenced unchecked, so the name must
        // end in a known one.
        SaveImage(image, game->folder / name, *ImageFormatOf(name));
        return game->folder / name;
    }
};

TEST_F(SceneDrawingTest, EachKindOfLightShinesAsItsSettingsSay)
{
    // GL's material gives back 0.8 of the diffuse light, over 0.04 of ambient light.
    const Pixel full = Grey(210), unlit = Grey(10);
    LightDetails& light = showLitSquare();
    EXPECT_THAT(centre(), IsColour(full));

    light.constantAttenuation = 2;
    EXPECT_THAT(centre(), IsColour(full)) << "only a positional light fades";
    light.setType(LightKind::Positional);
    // Only the diffuse part is divided by the attenuation of 2: (210 - 10) / 2 + 10 = 110.
    EXPECT_THAT(centre(), IsColour(Grey(110)));

    light.setType(LightKind::Spot);
    light.arc = 30;
    EXPECT_THAT(centre(), IsColour(unlit)) << "it points down";
    // The light stands at z = 1, so a target at z = -1 turns the cone onto the square.
    light.target = {0, 0, -1, 1};
    EXPECT_THAT(centre(), IsColour(full));

    // The square faces +x of its own axes.
    light.setType(LightKind::Directional);
    light.relative = true;
    EXPECT_THAT(centre(), IsColour(unlit));
    // With relative set, the direction counts in the model's axes. +x meets the square head on and
    // gives 0.8 x 255 + 0.04 x 255 = 214, whereas the earlier +z ran along its surface and left
    // the ambient part alone.
    light.pos = {1, 0, 0, 0};
    EXPECT_THAT(centre(), IsColour(Grey(214)));

    // Copied before the first light is switched off, as the copy would otherwise be off too. Red
    // light then raises one channel to 214, and the others keep the ambient 10.
    scene.lighting.lights[3] = light;
    scene.lighting.lights[3].diffuse = {1, 0, 0, 1};
    light.enabled = false;
    EXPECT_THAT(centre(), IsColour({214, 10, 10}));
}

TEST_F(SceneDrawingTest, TheLightTypeChoosesTheAmbientLight)
{
    LightDetails& light = showLitSquare();
    // With the light itself off, what remains visible is ambient. Its green diffuse colour still
    // matters, because LightType::Ambient takes the ambient light from there.
    light.enabled = false;
    light.diffuse = {0, 1, 0, 1};
    scene.lighting.trueLighting = true;

    for (const auto& [type, colour] : {std::pair{LightType::Ambient, Green},
                                       {LightType::ModelOnly, White},
                                       {LightType::Dynamic, Grey(51)}}) {
        scene.lighting.lightType = type;
        EXPECT_THAT(centre(), IsColour(colour));
    }
}

TEST_F(SceneDrawingTest, NoOptionLeavesATraceInLaterFrames)
{
    sample::M2 shape = SquareModel("White", 1, Lit);
    // Bounds, a camera and a light off to one side give showBounds, useCamera and trueLighting
    // something to change.
    shape.bounds = sample::Box({-1, -1, -1}, {1, 1, 1});
    shape.cameras = {{.position = {2, 0, 0}}};
    Model& model = show(shape);
    scene.lighting.lights[0].pos = {1, 1, -3, 1};
    // Taken before a background is set, so the loop can show that switching it on changes the
    // picture and switching it off removes it completely.
    const Image plain = picture();
    scene.ShowBackground(Quadrants());
    scene.drawBackground = false;

    for (bool* option :
         {&scene.drawGrid, &scene.drawBackground, &scene.useCamera, &scene.lighting.trueLighting,
          &scene.lighting.drawLightObjects, &videoSettings.useMasking, &model.showBounds}) {
        *option = true;
        // An option without effect would trivially leave no trace, so it must first change the
        // picture. The comparison after it is exact, pixel for pixel.
        EXPECT_NE(picture(), plain);
        *option = false;
        EXPECT_EQ(picture(), plain);
    }

    model.alpha = 0.5f;
    EXPECT_NE(picture(), plain);
    model.alpha = 1;
    EXPECT_EQ(picture(), plain);
}

TEST_F(SceneDrawingTest, TheMaskIsAWhiteShapeOnBlack)
{
    sample::M2 model = SquareModel("Red");
    // A lit surface beside the unlit one: shading must not tint the mask.
    model.add(sample::Quad().moved({0, 1, 0}), {.flags = Lit});
    show(model);
    const int area = FindDrawn(picture()).count;

    scene.backgroundColour = {0, 0, 1};
    scene.ShowBackground(Quadrants());
    scene.drawGrid = true;
    videoSettings.useMasking = true;
    const Image mask = picture();
    // White pixels and drawn pixels both match the unmasked area, so no third colour, grid line or
    // background is left.
    EXPECT_EQ(FindColour(mask, White).count, area);
    EXPECT_EQ(FindDrawn(mask).count, area);
}

TEST_F(SceneDrawingTest, TheModelsCameraKeepsProportionsAtAnySize)
{
    sample::M2 model = SquareModel("Red");
    model.cameras = {{.position = {4, 0, 0}}};
    show(model);
    scene.useCamera = true;
    // The view is three times as wide as high; stretched to fit, a square 40 high would come out
    // 120 wide.
    const Patch square = FindColour(picture(300, 100), Red);
    EXPECT_NEAR(square.height(), 40, 1);
    EXPECT_NEAR(square.width(), 40, 1);
}

TEST_F(SceneDrawingTest, TheSkyStaysBehindEveryModel)
{
    sample::M2 sky{.textures = {{"Blue.blp"}}};
    // Turned inside out, because the viewer stands within the ball and would otherwise face the
    // backs of its triangles.
    sky.add(sample::Ellipsoid({}, {5, 5, 5}).insideOut(), {.flags = ModelRenderFlags::Unlit});
    install({{"Sky.m2", sky}, {"Red.m2", SquareModel("Red", 20)}});
    EXPECT_FALSE(scene.LoadSky("Missing.m2"));
    ASSERT_TRUE(scene.LoadSky("Sky.m2"));
    scene.drawSky = true;
    EXPECT_THAT(centre(), IsColour(Blue));

    // Far beyond the ball's radius of 5: if the sky took part in the depth test like a model, it
    // would hide the square.
    load("Red.m2").pos = {0, 0, 100};
    EXPECT_THAT(centre(), IsColour(Red));
    EXPECT_THAT(picture().at(0, 0), IsColour(Blue));
}

TEST_F(SceneDrawingTest, ABackgroundStandsUprightAndOnlyAReadableOneReplacesIt)
{
    show(SquareModel("White", 0.5f)).pos.y = 0;
    // The capitals in the extension check that the format is recognised in any case.
    const fs::path file = savePicture("wall.PNG", Quadrants());
    ASSERT_TRUE(scene.LoadBackground(file));
    const int objects = CountGlObjects();
    ASSERT_TRUE(scene.LoadBackground(file));
    // An equal count shows that the second load released the texture of the first.
    EXPECT_EQ(CountGlObjects(), objects);

    // A PNG that ends within its signature, a file that does not exist, and a type that is no
    // picture. None may displace the background already shown.
    for (const fs::path& bad : {game->folder.write("cut.png", "\x89PNG"), game->folder / "gone.bmp",
                                game->folder.write("notes.txt", "text")})
        EXPECT_FALSE(scene.LoadBackground(bad)) << bad;
    EXPECT_EQ(backgroundImage, file);

    const Image view = picture();
    EXPECT_THAT(view.at(0, 0), IsColour(Red));
    EXPECT_THAT(view.at(Size - 1, 0), IsColour(Green));
    EXPECT_THAT(view.at(0, Size - 1), IsColour(Blue));
    EXPECT_THAT(view.at(Middle, Middle), IsColour(White));
}

TEST_F(SceneDrawingTest, AVideoMovesOnWithEveryFrameUntilAPictureReplacesIt)
{
    install({});
    // The replaced opener never reads the file, so an empty one will do; its extension alone marks
    // it as a video.
    scene.openVideo = [](const fs::path&) -> FrameSource {
        return [frame = 0]() mutable { return Image(4, 4, frame++ % 2 == 0 ? Red : Green); };
    };
    ASSERT_TRUE(scene.LoadBackground(game->folder.write("clip.AVI", "")));
    // centre() draws one picture, so this order holds only if a drawing takes exactly one frame.
    for (const Pixel colour : {Red, Green, Red})
        EXPECT_THAT(centre(), IsColour(colour));

    ASSERT_TRUE(scene.LoadBackground(savePicture("wall.bmp", Image(4, 4, Blue))));
    // Asked twice, since a video still running would show through by the second drawing.
    for (const Pixel colour : {Blue, Blue})
        EXPECT_THAT(centre(), IsColour(colour));
}

} // namespace
} // namespace lumbrix::test
