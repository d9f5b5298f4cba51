/*
 * Records a moving square as GIF, PNG sequence and AVI, then has outside tools decode the files or
 * describe them. Decoded frames are compared with pictures of the same scene, drawn at the time
 * that each frame should show. Those pictures come after the recording, since pictureAt moves the
 * very player that is recorded. The fixture starts that player at an odd speed and frame, and
 * checks after every test that its settings are back in place.
 */
#include "export/recording/recorder.h"
#include "platform/text.h"
#include "scene/scene_fixture.h"
#include "support/log_capture.h"
#include "support/tools.h"

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A red square that rises through the view within a second.
class Recorder : public SceneTest {
protected:
    Recorder()
    {
        sample::M2 model = SquareModel("Red", 0.5f);
        model.bones[0].translation.keys(0, {{0, {}}, {1000, {0, 0, 1}}});
        player = show(model).animPlayer.get();
        // With a speed other than 1 and a start in mid-animation, a recording that follows the
        // player's own clock or position gets the wrong frames.
        player->speed = 3;
        player->setFrame(700);
        videoSettings.render = true;
    }

    // Runs after each test body, so recordings that are cancelled or fail must restore these too.
    ~Recorder() override
    {
        EXPECT_EQ(player->speed, 3);
        EXPECT_FALSE(player->paused);
        EXPECT_TRUE(videoSettings.render);
    }

    Image pictureAt(std::uint32_t time, int width = TestGl::Size, int height = TestGl::Size)
    {
        player->setFrame(time);
        return picture(width, height);
    }

    // Recordings without transparency have an opaque background, so the drawn picture needs one
    // before the two can match.
    static Image Opaque(Image image)
    {
        for (Pixel& pixel : image.pixels)
            pixel.a = 255;
        return image;
    }

    // Ignores the codecs on offer. An empty choice stands for a user who cancels.
    static CodecChooser Choose(std::optional<VideoCodec> codec)
    {
        return [codec](const auto&) { return codec; };
    }

    AnimPlayer* player = nullptr;
    LogCapture log;
};

TEST_F(Recorder, AGifStepsEvenlyFromTheStartAtAnySpeed)
{
    RecordGif(scene, "run", {.frameCount = 4, .frameDelay = 250});

    const std::vector<Image> frames = DecodeWithFfmpeg("run.gif");
    ASSERT_EQ(frames.size(), 4u);
    // The step is the animation's 1000 ms over 4 frames, not the frameDelay of the same value:
    // with 2 frames, the next test steps by 500.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_THAT(frames[i], LooksLike(Opaque(pictureAt(250 * i)))) << i;
    // Rows count downwards, so a smaller top is higher. This proves the movement itself, which
    // matching pictures would not if they all stood still.
    EXPECT_LT(FindColour(frames[3], Red).top, FindColour(frames[0], Red).top - 5);
    EXPECT_THAT(RunTool({"gifsicle", "--info", "run.gif"}), HasSubstr("delay 1.00s"));
    EXPECT_THAT(log.text, HasSubstr("Info: GIF Animation successfully created."));
}

/// What gifsicle says of each image of a GIF after its number: its size, and its place unless that
/// is the top left.
std::vector<std::string> ImageGeometries(const std::string& info)
{
    std::vector<std::string> geometries;
    for (const std::string_view line : SplitLines(info)) {
        const std::string_view words = Trim(line);
        // Cuts after the first space behind the number: `+ image #1 48x32` gives `48x32`. A
        // cropped image would have another size or a place after it, and fail the comparison.
        if (words.starts_with("+ image #"))
            geometries.emplace_back(words.substr(words.find(' ', words.find('#')) + 1));
    }
    return geometries;
}

TEST_F(Recorder, AGifOfAViewWiderThanHighKeepsBothSides)
{
    // The sides differ, so that swapping them or cutting the picture to a square shows.
    constexpr int Width = 48, Height = 32;
    videoSettings.xRes = Width;
    videoSettings.yRes = Height;
    RecordGif(scene, "run", {.frameCount = 2});

    const std::string info = RunTool({"gifsicle", "--info", "run.gif"});
    EXPECT_THAT(info, HasSubstr("logical screen 48x32"));
    EXPECT_THAT(ImageGeometries(info), ElementsAre("48x32", "48x32"));
    const std::vector<Image> frames = DecodeWithFfmpeg("run.gif");
    ASSERT_EQ(frames.size(), 2u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GT(FindColour(frames[i], Red).count, 0) << i;
        EXPECT_THAT(frames[i], LooksLike(Opaque(pictureAt(500 * i, Width, Height)))) << i;
    }
}

TEST_F(Recorder, AGifIsResizedWhenEitherSideDiffers)
{
    // The first case keeps the width of 64 and changes only the height. In the third, neither side
    // is used as asked.
    const std::pair<RecordingOptions::Size, std::string> cases[] = {
        {{TestGl::Size, 40}, "64,40"}, {{100, 80}, "100,80"}, {{10, 500}, "32,32"}};
    for (const auto& [size, expected] : cases) {
        RecordGif(scene, "run", {.transparency = true, .resize = size});
        EXPECT_EQ(ProbeStream("run.gif", "width,height"), expected);
    }
}

TEST_F(Recorder, AGifGetsItsExtensionOnlyWhenItLacksOne)
{
    const std::vector<fs::path> before = ListFolder(".");
    RecordGif(scene, "run", {});
    RecordGif(scene, "walk.gif", {});
    RecordGif(scene, "Jump.GIF", {});
    RecordPngSequence(scene, "walk.gif", {});
    std::vector<fs::path> written;
    // Both lists must be sorted for set_difference. Capitals sort before small letters, hence
    // Jump.GIF comes first.
    std::ranges::set_difference(ListFolder("."), before, std::back_inserter(written));
    EXPECT_THAT(written, ElementsAre("./Jump.GIF", "./run.gif", "./walk.gif", "./walk.gif_0.png"));
}

TEST_F(Recorder, ASequenceIsTransparentAndGreyOnRequest)
{
    RecordPngSequence(scene, "plain", {.frameCount = 2});
    EXPECT_THAT(DecodeWithFfmpeg("plain_1.png"), ElementsAre(LooksLike(Opaque(pictureAt(500)))));
    // Numbers start at 0, so two frames end with plain_1.png.
    EXPECT_FALSE(IsFile("plain_2.png"));

    RecordPngSequence(scene, "grey", {.transparency = true, .greyscale = true});
    const Image grey = DecodeWithFfmpeg("grey_0.png").at(0);
    const Patch square = FindDrawn(grey);
    // One pixel inside the corner, so that the square's edge does not count.
    EXPECT_THAT(grey.at(square.left + 1, square.top + 1), IsPixel({76, 76, 76}));
    EXPECT_EQ(grey.at(0, 0).a, 0);
}

TEST_F(Recorder, AnAviHasAFrameForEvery25Milliseconds)
{
    RecordAvi(scene, "run.avi", Choose(VideoCodec::Lossless));

    // The 25 has two roles: 1000 ms at a frame per 25 ms makes 40 frames, which play at 25 a
    // second and so last 1.6 s. Frame 30 shows 30 * 25 = 750 ms.
    EXPECT_EQ(ProbeStream("run.avi", "width,height,r_frame_rate,nb_frames"), "512,512,25/1,40");
    EXPECT_THAT(DecodeWithFfmpeg("run.avi").at(30), LooksLike(Opaque(pictureAt(750, 512, 512))));

    scene.openVideo = OpenVideo;
    // With the model hidden, the red that is found can only come from the video. The square starts
    // low, so an upside-down frame would put it above the middle.
    scene.model()->showModel = false;
    ASSERT_TRUE(scene.LoadBackground("run.avi"));
    EXPECT_GT(FindColour(picture(), Red).centreY(), Middle) << "the first frame, upright";
}

TEST_F(Recorder, NothingIsLeftOfARecordingThatIsCancelledOrFails)
{
    const std::vector<fs::path> before = ListFolder(".");
    RecordAvi(scene, "run.avi", Choose(std::nullopt));
    {
        // The block ends the shortage before the folder is listed. Each recording has to remove
        // its own partial files.
        const FullDisk full(20);
        EXPECT_THROW(RecordAvi(scene, "run.avi", Choose(VideoCodec::MotionJpeg)), FileError);
        EXPECT_THROW(RecordGif(scene, "run", {}), FileError);
        EXPECT_THROW(RecordPngSequence(scene, "run", {}), FileError);
    }
    EXPECT_EQ(ListFolder("."), before);
    EXPECT_THAT(log.text, Not(HasSubstr("successfully")));
}

} // namespace
} // namespace lumbrix::test
