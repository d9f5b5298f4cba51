/*
 * Exercises the commands that change or save the view: screenshots, canvas sizes, backgrounds,
 * skies, zoom, mouse, keys and lights. The fixture builds a small game with a red square and a
 * blue sky, so a test can tell from a pixel's colour what was drawn. Commands go through menus,
 * keys and controls, with the answers to their dialogs queued beforehand. The outcome is read from
 * the saved files, from a picture of the canvas or from the scene's own state.
 */
#include "data/settings.h"
#include "fixture/window_test.h"
#include "platform/image_file.h"
#include "platform/video/avi_writer.h"
#include "sample/blp_builder.h"
#include "sample/m2_builder.h"
#include "scene/model/model.h"
#include "scene/video.h"
#include "support/pictures.h"
#include "view/model_canvas.h"

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The program with a red square in its view, and a blue sky in its game.
class ViewTest : public WindowTest {
protected:
    ViewTest()
    {
        // The game has to hold its files before Start, which loads the square at once.
        UseGame([](sample::Game& game) {
            const auto add = [&](const std::string& name, Pixel colour, const sample::Mesh& mesh) {
                sample::M2 model{.textures = {{name + ".blp"}}};
                // Unlit, so the drawn colour is the texture's own whatever the lights do.
                model.add(mesh, {.flags = ModelRenderFlags::Unlit});
                game.addFiles(BuildM2(name + ".m2", model));
                game.addFile(name + ".blp", sample::BuildPlainBlp(colour));
            };
            add("Square", Red, sample::Quad());
            // Turned inside out because the camera stands within it and would otherwise see only
            // the backs of its faces.
            add("Sky", Blue, sample::Ellipsoid({}, {5, 5, 5}).insideOut());
            // The table names the model with the extension .mdx, while the file in the game is an
            // .m2; the sky test relies on the one leading to the other.
            game.addRow(skyboxdb, {{LightSkyboxDB::ID, 1}, {LightSkyboxDB::Model, "Sky.mdx"}});
        });
        Start({"-m", "Square.m2"});
        Pump();
    }

    wxSize savedSize(const std::string& name)
    {
        const Image saved = LoadImage(home / name, *ImageFormatOf(name)).value();
        // The size alone would also fit an empty picture; red pixels show that the model is in it.
        EXPECT_GT(FindColour(saved, Red).count, 0);
        return {saved.width, saved.height};
    }

    // A reference into the scene, so the tests can also change a light through it.
    LightDetails& light(int index) { return scene().lighting.lights[index]; }
};

TEST_F(ViewTest, ScreenshotsAreNumberedAndRememberFormatAndFolder)
{
    // The 1 is the file dialog's filter. The name has no extension, and this filter gives it .tga.
    prompts.chooseFile(home / "first", 1);
    Press("F12");
    EXPECT_EQ(prompts.lastFileRequest.defaultName, "screenshot_100");
    EXPECT_EQ(prompts.lastFileRequest.folder, home.settingsFolder());
    EXPECT_EQ(savedSize("first.tga"), frame().canvas->GetClientSize());

    // A screenshot cannot be written as a GIF. The request already offers number 101 and the
    // filter and folder of the first shot, but the failure leaves the counter at 101.
    prompts.chooseFile(home / "second.gif", 1);
    Command(ids::SaveScreenshot);
    EXPECT_EQ(prompts.lastFileRequest.defaultName, "screenshot_101");
    EXPECT_EQ(prompts.lastFileRequest.filterIndex, 1);
    EXPECT_EQ(prompts.lastFileRequest.folder, home.path());
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("second.gif")));
    EXPECT_EQ(screenshotCounter, 101);
}

TEST_F(ViewTest, ASizedScreenshotNeedsAFileAndTakesTheTypedSize)
{
    // Without a file the window still opens, but saving reports that nothing was saved and the
    // counter stays at 100.
    prompts.cancel();
    Command(ids::SaveSizedScreenshot);
    Click(ids::ImageSave);
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("nothing was saved")));
    Click(ids::ImageCancel);
    EXPECT_FALSE(pane("Screenshot").IsShown());
    EXPECT_EQ(screenshotCounter, 100);

    prompts.chooseFile(home / "sized.png", 3);
    Command(ids::SaveSizedScreenshot);
    Type(ids::ImageWidth, "321");
    Type(ids::ImageHeight, "123");
    Click(ids::ImageSave);
    EXPECT_EQ(savedSize("sized.png"), wxSize(321, 123));
    EXPECT_FALSE(pane("Screenshot").IsShown());
    EXPECT_EQ(screenshotCounter, 101);
}

TEST_F(ViewTest, ALockedSizeKeepsTheViewsProportionsWithinTheLimit)
{
    constexpr int CanvasOf640By480 = ids::FirstCanvasSize + 3;
    Command(CanvasOf640By480);
    // The new size arrives with later events, so the test waits for it before the proportions are
    // locked.
    ASSERT_TRUE(PumpUntil([] { return videoSettings.xRes == 640 && videoSettings.yRes == 480; }));
    prompts.cancel();
    Command(ids::SaveSizedScreenshot);
    Click(ids::ImageLockAspect);

    const int limit = GlInteger(GL_MAX_TEXTURE_SIZE);
    // The view is 4 to 3. A width of 1000 gives a height of 749, just under the exact 750, and a
    // height of 300 gives a width of 400. A width of 1 keeps a height of 1 instead of 0. Sizes
    // past the largest texture are cut to it: a height at the limit would need a wider picture, so
    // the width stops at the limit and the height shrinks to match.
    const struct {
        int field;
        int typed;
        int width, height;
    } cases[] = {{ids::ImageWidth, 1000, 1000, 749},
                 {ids::ImageHeight, 300, 400, 300},
                 {ids::ImageWidth, 1, 1, 1},
                 {ids::ImageWidth, limit + 1000, limit, limit * 3 / 4 - 1},
                 {ids::ImageHeight, limit, limit, limit * 3 / 4 - 1}};
    for (const auto& c : cases) {
        Type(c.field, std::to_string(c.typed));
        EXPECT_EQ(TextOf(ids::ImageWidth), std::to_string(c.width));
        EXPECT_EQ(TextOf(ids::ImageHeight), std::to_string(c.height));
    }
}

TEST_F(ViewTest, TheBackgroundAndSkyEntriesAreCheckedOnlyWhileTheyShow)
{
    SaveImage(Image(4, 4, Green), home / "wall.png", ImageFormat::Png);
    // The corner lies outside the square, so it shows whatever is behind the model. This is its
    // colour with nothing loaded.
    const Pixel plain = Picture().at(0, 0);
    // Runs the entry's command once, then compares its check mark and the corner. No colour means
    // that the entry must be unchecked and the plain background back.
    const auto expectShown = [&](int entry, std::optional<Pixel> colour) {
        Command(entry);
        EXPECT_EQ(IsChecked(entry), colour.has_value());
        EXPECT_THAT(Picture().at(0, 0), IsColour(colour.value_or(plain)));
    };

    prompts.chooseFile(home.write("broken.png", "no picture"));
    expectShown(ids::LoadBackground, {});
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("broken.png")));
    prompts.chooseFile(home / "wall.png");
    expectShown(ids::LoadBackground, Green);
    // The same command takes the picture away again, without asking for a file.
    expectShown(ids::LoadBackground, {});

    // A cancelled choice leaves the entry unchecked and the sky absent.
    prompts.cancel();
    expectShown(ids::Skybox, {});
    prompts.choose(0);
    expectShown(ids::Skybox, Blue);
    expectShown(ids::Skybox, {});
}

TEST_F(ViewTest, AnAviPlaysBehindTheModel)
{
    AviWriter clip(home / "clip.avi");
    clip.startStream(VideoCodec::Uncompressed, 16, 16, 25);
    clip.add(Image(16, 16, Green));
    clip.add(Image(16, 16, Blue));
    // Finishes the file before the program opens it.
    clip.commit();

    prompts.chooseFile(home / "clip.avi");
    Command(ids::LoadBackground);
    // Two pictures in a row must show the two different frames. Their order is left open, since
    // the clip may have moved on before the first one.
    const std::array corners{Picture().at(0, 0), Picture().at(0, 0)};
    EXPECT_THAT(corners, testing::UnorderedElementsAre(IsColour(Green), IsColour(Blue)));
}

TEST_F(ViewTest, KeysZoomAndBringBackASavedView)
{
    const float distance = model().pos.z;
    Press("<Control>minus");
    // Saves the view after one step of 0.5 outwards. Two steps inwards then lead to distance -
    // 0.5, and the key for F2, under which nothing was saved, leaves it there.
    Press("F3");
    Command(ids::ZoomIn);
    Command(ids::ZoomIn);
    EXPECT_EQ(model().pos.z, distance - 0.5f);
    Press("<Control>F2");
    EXPECT_EQ(model().pos.z, distance - 0.5f);
    Press("<Control>F3");
    EXPECT_EQ(model().pos.z, distance + 0.5f);
}

TEST_F(ViewTest, TheCanvasRunsTheModelAndTakesMouseAndDigits)
{
    EXPECT_TRUE(PumpUntil([this] { return model().animPlayer->frame > 0; }));

    // The events go to the canvas's child window, which is the one that handles them.
    wxWindow& surface = *frame().canvas->GetChildren().front();
    for (const auto& [type, x] : {std::pair{wxEVT_LEFT_DOWN, 10}, {wxEVT_MOTION, 70}}) {
        wxMouseEvent mouse(type);
        mouse.SetLeftDown(true);
        mouse.SetPosition({x, 10});
        surface.ProcessWindowEvent(mouse);
    }
    // Dragging from x = 10 to x = 70 turns the model by one degree for each of the 60 pixels.
    EXPECT_EQ(model().rot.y, -60);

    // 5 stands for half speed and 0 for full speed; the letter between them must leave the speed
    // as it was.
    for (const auto& [digit, speed] : {std::pair{'5', 0.5f}, {'A', 0.5f}, {'0', 1.0f}}) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = digit;
        surface.ProcessWindowEvent(key);
        EXPECT_EQ(model().animPlayer->speed, speed);
    }
}

TEST_F(ViewTest, TheLightingPaneEditsOnlyTheSelectedLight)
{
    Command(ids::ShowLightControl);
    // Neither control applies until a light is made positional or a spot.
    EXPECT_FALSE(Find(ids::LightConstant).IsEnabled() || Find(ids::LightArc).IsEnabled());

    // The list counts from 1, so this is the light at index 1.
    Select(ids::LightList, "Light 2");
    Click(ids::LightEnabled);
    Click(ids::LightPositional);
    Slide(ids::LightConstant, 57);
    Click(ids::LightSpot);
    Slide(ids::LightArc, 30);
    // A number is read as far as it goes, so "1.5abc" gives 1.5. "abc" holds none and y keeps its
    // 0.2, while "0,7" is read with its comma as 0.7.
    Enter(ids::LightPosX, "1.5abc");
    Enter(ids::LightPosY, "abc");
    Enter(ids::LightPosZ, "0,7");
    Enter(ids::LightTargetZ, "-2");
    prompts.chooseColour({1, 0, 0});
    Click(ids::LightDiffuse);
    prompts.cancel();
    Click(ids::LightSpecular);
    // The last kind chosen wins, which makes the position's fourth component 0, OpenGL's mark of a
    // directional light. The arc of 30 and the attenuation of 0.57 are kept all the same.
    Click(ids::LightDirectional);
    EXPECT_EQ(light(1), (LightDetails{.enabled = true,
                                      .arc = 30,
                                      .constantAttenuation = 0.57f,
                                      .pos = {1.5f, 0.2f, 0.7f, 0},
                                      .target = {0, -1, -2, 1},
                                      .diffuse = {1, 0, 0, 1}}));
    EXPECT_EQ(light(0), DefaultLight(0));
    EXPECT_EQ(Find(ids::LightDiffuse).GetBackgroundColour(), *wxRED);

    Click(ids::LightReset);
    EXPECT_EQ(light(1), LightDetails{});
    EXPECT_EQ(TextOf(ids::LightPosX), "0.000000");
}

TEST_F(ViewTest, ALightingFileBringsBackLightsMenuAndPaneOrChangesNothing)
{
    Command(ids::AmbientLight);
    Command(ids::TrueLighting);
    light(0).pos.x = 7;
    // A copy of the whole state, with one light moved and two menu entries switched, to compare
    // with after loading.
    const Lighting saved = scene().lighting;
    fs::create_directory(home / "rigs");
    prompts.chooseFile(home / "rigs/studio");
    Command(ids::SaveLighting);

    scene().lighting = {};
    // Makes the present state differ from both the saved and the default one, so that a partly
    // applied file would show.
    Command(ids::RenderLightObjects);
    const Lighting changed = scene().lighting;
    // Only the first 100 characters of a good file. Loading must fail as a whole and leave the
    // lights as they were.
    prompts.chooseFile(home.write("cut.lit", ReadText(home / "rigs/studio.lit").substr(0, 100)));
    Command(ids::LoadLighting);
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("cut.lit")));
    EXPECT_EQ(scene().lighting, changed);

    prompts.chooseFile(home / "rigs/studio.lit");
    Command(ids::LoadLighting);
    EXPECT_EQ(scene().lighting, saved);
    // The menu's check marks and the pane's fields must follow the loaded file, not just the
    // scene.
    EXPECT_TRUE(IsChecked(ids::AmbientLight) && IsChecked(ids::TrueLighting));
    EXPECT_FALSE(IsChecked(ids::RenderLightObjects));
    EXPECT_EQ(TextOf(ids::LightPosX), "7.000000");
}

} // namespace
} // namespace lumbrix::test
