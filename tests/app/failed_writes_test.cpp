/*
 * Runs commands that save files, first with room to write and then on a full disk and in a
 * read-only folder, and expects an error message and unchanged files from the failing runs. The
 * menu helper queues the file name and further answers and hands over to the general one, which
 * compares snapshots of the home folder. The last test is about the saving done on quitting, which
 * happens once, so it makes its own snapshot and lock.
 */
#include "export/export_formats.h"
#include "fixture/window_test.h"
#include "sample/models/names.h"
#include "scene/model/model.h"

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

class FailedWrites : public WindowTest {
protected:
    /// Lets the command write its files, and then gives it again where it cannot.
    void ExpectReported(const std::string& what, const std::function<void()>& command)
    {
        SCOPED_TRACE(what);
        const auto before = ReadFolder(home.path());
        command();
        prompts.takeMessages();
        const auto written = ReadFolder(home.path());
        // A command that writes nothing would pass the final comparison without proving anything.
        EXPECT_TRUE(written != before) << "the command writes nothing";

        // The obstacle is a temporary of the call, so it lasts until `fail` returns and is gone
        // before the next one is made.
        const auto fail = [&](const auto& /*obstacle*/) {
            command();
            EXPECT_THAT(prompts.takeMessages(), testing::Contains(HasSubstr("Error")));
            // A run that fails early can leave queued answers unused, and the next run must not
            // take them.
            prompts.dropAnswers();
        };
        fail(FullDisk(8));
        fail(ReadOnlyFolder(home.path()));
        EXPECT_TRUE(ReadFolder(home.path()) == written);
    }

    /// For a menu command that asks for a file; `answer` queues what it asks after that.
    void ExpectSaveReported(
        int id, const char* extension, const std::function<void()>& answer = [] {})
    {
        // The name is the same in all three runs, so the failing ones aim at a file that already
        // has good contents.
        const std::string name = std::to_string(id) + extension;
        ExpectReported(name, [&] {
            prompts.chooseFile(home / name);
            answer();
            Command(id);
        });
    }
};

TEST_F(FailedWrites, OfExports)
{
    Start({"-m", sample::TorchModel});
    for (const int id : {ids::ExportOBJ, ids::ExportLightwave, ids::ExportMilkshape, ids::Export3DS,
                         ids::ExportX3D, ids::ExportXHTML, ids::ExportM3})
        ExpectSaveReported(id, ".out");
    ExpectSaveReported(ids::ExportOgre, ".mesh.xml");
    ExpectSaveReported(ids::ExportFBX, ".fbx", [this] { prompts.type(""); });
    ExpectReported("model dump", [] { Command(ids::ExportModelInfo); });

    SelectInTree(sample::CreatureModel);
    ExpectSaveReported(ids::SaveFile, ".m2");
    Command(ids::ShowOpenedFiles);
    for (const int id : {ids::OpenedExportAll, ids::OpenedExportPNG, ids::OpenedExportTGA}) {
        // Once written, the files are asked about before they are replaced.
        ExpectReported("button " + std::to_string(id), [this, id, written = false]() mutable {
            // `exchange` gives false in the first run, which has nothing to replace, and true in
            // both later ones.
            if (std::exchange(written, true))
                prompts.answerYes();
            Click(id);
        });
    }
}

TEST_F(FailedWrites, OfPicturesAndRecordings)
{
    Start({"-m", sample::CreatureModel});
    model().anims[0].timeEnd = 100;
    ExpectSaveReported(ids::SaveScreenshot, ".png");
    ExpectSaveReported(ids::ExportAVI, ".avi", [this] { prompts.choose(1); });
    ExpectReported("sized screenshot", [this] {
        prompts.chooseFile(home / "sized.jpg");
        Command(ids::SaveSizedScreenshot);
        Click(ids::ImageSave);
    });
    ExpectReported("GIF", [this] {
        prompts.chooseFile(home / "run.gif");
        Command(ids::ExportGIF);
        Click(ids::RecordStart);
    });
}

TEST_F(FailedWrites, OfWhatTheUserKeeps)
{
    Start({"-m", sample::MaleModel});
    for (const int id : {ids::SaveLighting, ids::SaveCharacter, ids::SaveEquipment})
        ExpectSaveReported(id, ".out");

    // The model bank and the settings are saved at the end.
    Command(ids::ShowModelBank);
    Type(ids::BankName, "Preset");
    Click(ids::BankAdd);
    // Taken before the lock, as the state that the failed saving on quitting must leave behind.
    const auto written = ReadFolder(home.path());
    {
        const ReadOnlyFolder locked(home.path());
        Quit();
    }
    EXPECT_THAT(prompts.takeMessages(),
                testing::IsSupersetOf({HasSubstr("modelbank.dat"), HasSubstr("Config.ini")}));
    EXPECT_TRUE(ReadFolder(home.path()) == written);
}

} // namespace
} // namespace lumbrix::test
