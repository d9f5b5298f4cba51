/*
 * Tests the pane that lists the files of the shown model, its exports and the window that views a
 * texture. The fixture shows the beast, then the sword, and opens the pane, so the sword's three
 * files are the starting list. Exports land in the home's Export folder, where the tests read them
 * back, while `prompts` records messages and questions and supplies the answers. Files written
 * there beforehand set up the clashes and failures.
 */
#include "fixture/pane_test.h"
#include "panes/controls.h"
#include "panes/model_opened.h"
#include "panes/scr_window.h"
#include "platform/image_file.h"

#include <wx/scrolwin.h>

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class OpenedPane : public PaneTest {
protected:
    OpenedPane()
    {
        SelectInTree(Beast);
        SelectInTree(Sword);
        Command(ids::ShowOpenedFiles);
    }

    std::vector<std::string> exported() const
    {
        std::vector<std::string> names;
        for (const fs::path& path : ListFolder(home / "Export"))
            names.push_back(path.filename());
        return names;
    }
};

TEST_F(OpenedPane, ListsEachReadableFileOfTheShownModelOnce)
{
    // Differs from a listed file only in case, so it adds no second entry; the next name has no
    // file behind it and is left out.
    Find<ModelOpened>(ids::OpenedPane).Add("ITEM\\sword.M2");
    Find<ModelOpened>(ids::OpenedPane).Add("Item\\Missing.blp");
    EXPECT_THAT(Entries(ids::OpenedList),
                ElementsAre("Item\\Sword.m2", "Item\\Sword00.skin", "Item\\Sword_Green.blp"));
}

TEST_F(OpenedPane, ExportsOneFileOrAllWithOrWithoutTheirFolders)
{
    Select(ids::OpenedList, "Item\\Sword00.skin");
    Click(ids::OpenedExport);
    // Converts textures only: of the three listed files, just the .blp gives a .tga.
    Click(ids::OpenedExportTGA);
    EXPECT_THAT(exported(), ElementsAre("Sword00.skin", "Sword_Green.tga"));

    // From here on the files keep their folders, so they are looked for under Export/Item.
    Click(ids::OpenedPathPreserved);
    Click(ids::OpenedExportAll);
    Click(ids::OpenedExportPNG);
    EXPECT_THAT(ReadText(home / "Export/Item/Sword.m2"), testing::StartsWith("MD20"));
    EXPECT_EQ(LoadImage(home / "Export/Item/Sword_Green.png", ImageFormat::Png),
              Image(4, 4, Green));
    // One message for each of the four export clicks.
    EXPECT_EQ(prompts.takeMessages(), std::vector<std::string>(4, "Info: Export completed"));
    EXPECT_EQ(prompts.lastParent, wxGetTopLevelParent(&Find(ids::OpenedPane)));
    EXPECT_NE(prompts.lastParent, &frame()) << "the pane floats";
}

TEST_F(OpenedPane, AnExportAsksOnceBeforeItReplacesFiles)
{
    // Sword00.skin is left out on purpose, so that exporting all three files clashes with two of
    // them.
    for (const char* name : {"Sword.m2", "Sword_Green.png", "Sword_Green.tga", "Sword_Green.blp"})
        home.write(fs::path("Export") / name, "earlier");
    const std::vector<fs::path> before = ListFolder(home / "Export");
    const std::string replaceIt = " already exists.\nDo you want to replace it?";
    // A single clash is asked about by name, several by their number with the first and last name.
    const std::pair<int, std::string> refused[] = {
        {ids::OpenedExportPNG, "Export All To PNG: Sword_Green.png" + replaceIt},
        {ids::OpenedExportTGA, "Export All To TGA: Sword_Green.tga" + replaceIt},
        {ids::OpenedExportAll, "Export All: 2 of the 3 files already exist, from Sword.m2 to "
                               "Sword_Green.blp.\nDo you want to replace them?"},
    };
    for (const auto& [button, question] : refused) {
        prompts.answerYes(false);
        Click(button);
        EXPECT_EQ(prompts.questions.back(), question);
    }
    // A refusal stops the whole export: even Sword00.skin, which clashes with nothing, is not
    // written.
    EXPECT_EQ(ListFolder(home / "Export"), before);
    for (const fs::path& file : before)
        EXPECT_EQ(ReadText(file), "earlier") << file;

    prompts.answerYes();
    Click(ids::OpenedExportAll);
    EXPECT_THAT(ReadText(home / "Export/Sword.m2"), testing::StartsWith("MD20"));
    EXPECT_THAT(prompts.takeMessages(), ElementsAre("Info: Export completed"));
    // Three refused questions and the accepted one; the refusals leave no message behind.
    EXPECT_THAT(prompts.questions, testing::SizeIs(4));
}

TEST_F(OpenedPane, AFileOfANameThatTheExportHasWrittenTakesAFreeOne)
{
    // Shares its file name with the sword's texture, so without folders both would be written to
    // the same place.
    Find<ModelOpened>(ids::OpenedPane).Add("Interface\\Sword_Green.blp");
    Click(ids::OpenedExportAll);
    Click(ids::OpenedExportPNG);
    prompts.answerYes();
    // Both .png files exist by now. Once replacing is allowed, the second texture takes \"(2)\"
    // again and does not move on to a \"(3)\".
    Click(ids::OpenedExportPNG);
    const std::string renamed = "Info: Export completed\nInterface\\Sword_Green.blp was saved as ";
    EXPECT_THAT(prompts.takeMessages(),
                ElementsAre(renamed + "Sword_Green (2).blp.", renamed + "Sword_Green (2).png.",
                            renamed + "Sword_Green (2).png."));
    EXPECT_THAT(exported(),
                ElementsAre("Sword.m2", "Sword00.skin", "Sword_Green (2).blp",
                            "Sword_Green (2).png", "Sword_Green.blp", "Sword_Green.png"));
    // Green is the sword's own texture and blue the added one, which shows that neither overwrote
    // the other.
    EXPECT_EQ(LoadImage(home / "Export/Sword_Green.png", ImageFormat::Png), Image(4, 4, Green));
    EXPECT_EQ(LoadImage(home / "Export/Sword_Green (2).png", ImageFormat::Png), Image(4, 4, Blue));
}

TEST_F(OpenedPane, AFileThatCannotBeWrittenIsNamedAndTheRestIsWritten)
{
    // Makes Sword.m2 a folder, so no file of that name can be written there.
    home.write("Export/Sword.m2/in the way", "");
    Click(ids::OpenedExportAll);
    EXPECT_THAT(prompts.takeMessages(),
                ElementsAre(AllOf(HasSubstr("Error: 1 of 3"), HasSubstr("Sword.m2"))));
    EXPECT_TRUE(IsFile(home / "Export/Sword_Green.blp"));
}

TEST_F(OpenedPane, OnlyATextureCanBeViewed)
{
    Select(ids::OpenedList, "Item\\Sword.m2");
    EXPECT_FALSE(Find(ids::OpenedView).IsEnabled());

    Select(ids::OpenedList, "Item\\Sword_Green.blp");
    Click(ids::OpenedView);
    auto* view = dynamic_cast<ScrWindow*>(wxTopLevelWindows.back());
    ASSERT_NE(view, nullptr);
    // Viewing goes through a .png in the Export folder, and the title shows its path.
    EXPECT_TRUE(view->GetTitle().EndsWith("/Export/Sword_Green.png"));
    view->Close();

    SelectInTree(Beast);
    EXPECT_FALSE(Find(ids::OpenedView).IsEnabled());
}

TEST_F(OpenedPane, AnImageViewEndsWithTheMainFrame)
{
    // The view is left open, so that quitting has to deal with a second top-level window.
    Select(ids::OpenedList, "Item\\Sword_Green.blp");
    Click(ids::OpenedView);
    Quit();
}

TEST_F(OpenedPane, TheImageViewShowsTheWholePictureOrScrollsWithinTheScreen)
{
    // Pixels for each scroll unit; it has to match the step that the window itself uses.
    constexpr int ScrollStep = 10;
    const wxSize largerThanTheScreen = ScreenArea(frame()).GetSize() + wxSize(400, 300);
    for (const wxSize picture : {wxSize(512, 512), largerThanTheScreen}) {
        const fs::path file = home / "picture.png";
        SaveImage(Image(picture.x, picture.y, Green), file, ImageFormat::Png);
        auto* view = new ScrWindow(file);
        view->Show();
        // Gives the window time to be laid out before its size is read.
        Pump(100);
        EXPECT_TRUE(ScreenArea(*view).Contains(view->GetRect())) << picture.x;

        // Relies on the scrolled panel being the first child; the cast to a reference throws if it
        // is not.
        auto& panel = dynamic_cast<wxScrolledWindow&>(*view->GetChildren().front());
        if (picture == largerThanTheScreen) {
            // Scroll counts in steps, not pixels, so this asks for far more than the picture's
            // size and ends at the limit.
            panel.Scroll(picture.x, picture.y);
            // Scrolled to the end, the last step may pass the picture's edge.
            const wxPoint end = panel.GetViewStart() * ScrollStep + panel.GetClientSize();
            EXPECT_GE(end.x, picture.x);
            EXPECT_GE(end.y, picture.y);
        } else {
            EXPECT_EQ(panel.GetClientSize(), picture) << "the whole picture shows";
        }
        view->Destroy();
    }
}

} // namespace
} // namespace lumbrix::test
