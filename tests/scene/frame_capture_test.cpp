/*
 * Captures a scene into a picture or a screenshot file and checks the pixels that come back. The
 * first test takes its reference with the settings as the fixture leaves them, then switches off
 * framebuffer objects and pbuffers in turn, so that the capture has to fall back on another
 * target. The later tests draw into the window between two captures, and read saved files back to
 * compare size, colour, alpha and the log.
 */
#include "platform/image_file.h"
#include "platform/output_file.h"
#include "scene_fixture.h"
#include "support/log_capture.h"

namespace lumbrix::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using FrameCaptureTest = SceneTest;

TEST_F(FrameCaptureTest, EveryKindOfTargetGivesTheSamePictureUnderTheUsersLights)
{
    show(SquareModel("White", 1, 0));
    scene.lighting.lights[0].diffuse = {1, 0, 0, 1};
    scene.ShowBackground(Quadrants());
    videoSettings.xRes = videoSettings.yRes = TestGl::Size;
    const Image expected = picture(0, 0);
    ASSERT_EQ(expected.width, TestGl::Size);

    ASSERT_TRUE(videoSettings.supportPBO);
    videoSettings.supportFBO = false;
    EXPECT_THAT(picture(0, 0), LooksLike(expected));

    // With both switched off the window is the target left, so the wish for 300 by 200 still
    // yields a picture of the window's size.
    videoSettings.supportPBO = false;
    EXPECT_THAT(picture(300, 200), LooksLike(expected)) << "the window has only its own size";
}

TEST_F(FrameCaptureTest, OneTargetTakesManyFramesWhileTheWindowGoesOnDrawing)
{
    sample::M2 model = SquareModel("Red");
    model.bones[0].translation.keys(0, {{0, {}}, {1000, {0, 0, 2}}});
    show(model);

    FrameCapture recording(scene, Size, Size);
    const Patch first = FindColour(recording.capture(), Red);
    scene.Draw(TestGl::Size, TestGl::Size);
    EXPECT_GT(FindColour(ReadPixels(TestGl::Size, TestGl::Size), Red).count, 0);
    // Half of the 1000 ms track lifts the model by 1 of its 2 units, about 30 pixels here. Rows
    // count from the top, so the later centre is the smaller number.
    scene.Tick(500);
    EXPECT_NEAR(first.centreY() - FindColour(recording.capture(), Red).centreY(), 30, 1);
}

TEST_F(FrameCaptureTest, TheExtensionChoosesTheFormatOfAScreenshot)
{
    show(SquareModel("Red"));
    scene.backgroundColour = {0, 0, 1};
    const LogCapture log;
    // The mixed case shows that "PNG" and "Jpg" count like their lower-case forms. The last value
    // is the alpha expected of the background: 0 from PNG and TGA, 255 from JPEG and BMP.
    for (const auto& [name, format, alpha] : {std::tuple{"a.PNG", ImageFormat::Png, 0},
                                              {"a.tga", ImageFormat::Tga, 0},
                                              {"a.Jpg", ImageFormat::Jpeg, 255},
                                              {"a.bmp", ImageFormat::Bmp, 255}}) {
        SaveScreenshot(scene, name, 150, 90);
        const Image saved = LoadImage(name, format).value();
        EXPECT_EQ(std::pair(saved.width, saved.height), std::pair(150, 90));
        EXPECT_THAT(saved.at(75, 58), IsPixel(Red)) << name;
        EXPECT_THAT(saved.at(0, 0), IsPixel({0, 0, 255, std::uint8_t(alpha)})) << name;
        EXPECT_THAT(log.text, HasSubstr(std::string("Screenshot saved to: ") + name));
    }
}

TEST_F(FrameCaptureTest, AScreenshotThatIsNotSavedIsAnError)
{
    show(SquareModel("Red"));
    const LogCapture log;
    EXPECT_THROW(SaveScreenshot(scene, "a.gif", Size, Size), FileError);
    EXPECT_THROW(SaveScreenshot(scene, "no folder/a.png", Size, Size), FileError);
    EXPECT_THROW(SaveScreenshot(scene, "a.png", 1 << 20, 1), std::runtime_error);
    EXPECT_THAT(log.text, Not(HasSubstr("saved")));
    EXPECT_FALSE(IsFile("a.gif") || IsFile("a.png"));
}

} // namespace
} // namespace lumbrix::test
