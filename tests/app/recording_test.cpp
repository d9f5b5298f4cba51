/*
 * Exports animations through the program's own windows and judges the result by decoding the files
 * that come out. The fixture starts the program on one model and fixes the length of its first
 * animation, so that the tests can expect exact frame counts. A test queues the answers first,
 * then opens the recorder, sets its options and presses start; the prompts gather the questions
 * and messages that this brings up. The AVI export is the exception: it runs straight from its
 * command, with a file and a codec as its answers.
 */
#include "fixture/window_test.h"
#include "sample/models/names.h"
#include "scene/model/model.h"
#include "support/tools.h"

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class Recording : public WindowTest {
protected:
    Recording()
    {
        Start({"-m", sample::CreatureModel});
        // The frame counts below rest on this length: the window offers 4 frames for it, and 201
        // are refused.
        model().anims[0].timeEnd = 200;
    }

    void OpenRecorder()
    {
        // Queued before the command, which asks for the file while it runs. The name has no
        // extension, so the export must add its own: run.gif, or run_0.png and so on for a
        // sequence.
        prompts.chooseFile(home / "run");
        Command(ids::ExportGIF);
    }
};

TEST_F(Recording, TheWindowRecordsWhatItsOptionsSay)
{
    OpenRecorder();
    EXPECT_EQ(TextOf(ids::RecordFrames), "4");
    Click(ids::RecordStart);
    EXPECT_THAT(DecodeWithFfmpeg(home / "run.gif"), SizeIs(4));
    EXPECT_FALSE(Find(ids::RecordStart).IsShownOnScreen());

    OpenRecorder();
    Type(ids::RecordFrames, "1");
    Click(ids::RecordPNGSequence);
    Click(ids::RecordTransparency);
    Click(ids::RecordStart);
    // Numbering starts at 0, so a sequence of one frame is run_0.png. The model leaves the corner
    // pixel free, where a transparent background shows as alpha 0.
    EXPECT_EQ(DecodeWithFfmpeg(home / "run_0.png").at(0).at(0, 0).a, 0);
}

TEST_F(Recording, AnImpossibleFrameCountIsRefusedAboveTheRecorder)
{
    // Below the range, not a number, and one more than the animation's 200.
    for (const char* count : {"0", "many", "201"}) {
        OpenRecorder();
        EXPECT_EQ(prompts.lastParent, &frame());
        Type(ids::RecordFrames, count);
        Click(ids::RecordStart);
        EXPECT_THAT(prompts.takeMessages(),
                    ElementsAre(HasSubstr("Error: Impossible to make a gif")));
        // The recorder stays on top, so a box above the main frame would be hidden.
        EXPECT_EQ(prompts.lastParent, wxGetTopLevelParent(&Find(ids::RecordStart)));
    }
    EXPECT_FALSE(IsFile(home / "run.gif"));
}

TEST_F(Recording, AGifAsksBeforeItReplacesAFileUnderTheNameThatGainedItsExtension)
{
    home.write("run.gif", "earlier");
    const std::string chooser = "Save Animation";
    const std::string question =
        "Animation Exporter: run.gif already exists.\nDo you want to replace it?";
    OpenRecorder();
    prompts.answerYes(false);
    Click(ids::RecordStart);
    // The list keeps growing through the test, so each later check repeats the earlier entries.
    EXPECT_THAT(prompts.questions, ElementsAre(chooser, question));
    EXPECT_EQ(ReadText(home / "run.gif"), "earlier");

    OpenRecorder();
    prompts.answerYes();
    Click(ids::RecordStart);
    EXPECT_THAT(DecodeWithFfmpeg(home / "run.gif"), SizeIs(4));

    // The file dialog asks about a name that it sees whole.
    prompts.chooseFile(home / "run.gif");
    // The chosen name is already complete here, so the list grows by the chooser alone and the
    // recorder asks nothing more.
    Command(ids::ExportGIF);
    Click(ids::RecordStart);
    EXPECT_THAT(prompts.questions, ElementsAre(chooser, question, chooser, question, chooser));
}

TEST_F(Recording, APngSequenceAsksOnceBeforeItReplacesAnyOfItsFiles)
{
    // A sequence of four frames: run_4.png is none of its files.
    const std::vector<fs::path> earlier = {"run_2.png", "run_3.png", "run_4.png"};
    for (const fs::path& name : earlier)
        home.write(name, "earlier");
    const auto recordSequence = [this](bool replace) {
        OpenRecorder();
        Click(ids::RecordPNGSequence);
        prompts.answerYes(replace);
        Click(ids::RecordStart);
    };
    const std::string chooser = "Save Animation";
    const std::string question = "Animation Exporter: 2 of the 4 files already exist, from "
                                 "run_2.png to run_3.png.\nDo you want to replace them?";

    const std::vector<fs::path> before = ListFolder(home.path());
    recordSequence(false);
    EXPECT_THAT(prompts.questions, ElementsAre(chooser, question));
    // An unchanged listing shows that the question comes before the first write: neither run_0.png
    // nor run_1.png has appeared.
    EXPECT_EQ(ListFolder(home.path()), before);
    for (const fs::path& name : earlier)
        EXPECT_EQ(ReadText(home / name), "earlier") << name;

    recordSequence(true);
    EXPECT_THAT(prompts.questions, ElementsAre(chooser, question, chooser, question));
    for (const char* name : {"run_0.png", "run_1.png", "run_2.png", "run_3.png"})
        EXPECT_THAT(DecodeWithFfmpeg(home / name), SizeIs(1)) << name;
    EXPECT_EQ(ReadText(home / "run_4.png"), "earlier");
}

TEST_F(Recording, AnAviTakesTheChosenCodec)
{
    prompts.chooseFile(home / "run");
    prompts.choose(1);
    Command(ids::ExportAVI);
    // The second field is the width and the third the number of frames: 8 here, where the recorder
    // offered 4.
    EXPECT_EQ(ProbeStream(home / "run.avi", "codec_name,width,nb_frames"), "mjpeg,512,8");
}

} // namespace
} // namespace lumbrix::test
