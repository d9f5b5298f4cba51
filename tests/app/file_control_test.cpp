/*
 * Drives the file tree through its filters, selections and menu, and checks what reaches the rest
 * of the window: the model, the enabled commands, the background and the written files. The
 * helpers flatten the tree into the rows a user would see, so that order, stripes and texts can be
 * compared as lists. Answers for dialogs and menus are queued before the command that asks for
 * them. The last test needs a game with extreme names, which it puts in place before it starts the
 * program.
 */
#include "data/settings.h"
#include "fixture/pane_test.h"
#include "panes/file_control.h"
#include "panes/scr_window.h"
#include "platform/image_file.h"
#include "scene/texture.h"
#include "view/wx_text.h"

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class FilePane : public PaneTest {
protected:
    /// The items that are not inside a collapsed folder.
    std::vector<wxTreeItemId> rows(const wxTreeItemId& folder)
    {
        // Depth first, each folder before its contents: with Creature collapsed and Item expanded,
        // the result is Creature, Item, Antique.m2, Sword.m2.
        std::vector<wxTreeItemId> found;
        wxTreeItemIdValue cursor = nullptr;
        for (auto item = tree.GetFirstChild(folder, cursor); item;
             item = tree.GetNextChild(folder, cursor)) {
            found.push_back(item);
            if (tree.IsExpanded(item))
                std::ranges::copy(rows(item), std::back_inserter(found));
        }
        return found;
    }

    std::vector<std::string> rowTexts()
    {
        std::vector<std::string> texts;
        for (const wxTreeItemId& item : rows(tree.GetRootItem()))
            texts.push_back(FromWx(tree.GetItemText(item)));
        return texts;
    }

    void RightClickSelection()
    {
        // The event is handled before `ProcessEvent` returns, so whatever the menu will ask for
        // must be queued by then.
        wxTreeEvent event(wxEVT_TREE_ITEM_MENU, &tree, tree.GetSelection());
        tree.GetEventHandler()->ProcessEvent(event);
    }

    wxTreeCtrl& tree = Find<wxTreeCtrl>(ids::FileTree);
};

TEST_F(FilePane, TheFiltersRebuildTheTreeAndDropItsSelection)
{
    EXPECT_THAT(rowTexts(), ElementsAre("Creature", "Item"));
    SelectInTree(Beast);
    EXPECT_TRUE(IsEnabled(ids::SaveFile));

    // The capitals and the trailing space must not keep the filter from matching.
    Enter(ids::FileFilterText, "ITEM ");
    EXPECT_THAT(rowTexts(), ElementsAre("Item", "Antique.m2", "Sword.m2"));
    EXPECT_EQ(theFileControl->selectedFile(), "");
    EXPECT_FALSE(IsEnabled(ids::SaveFile));
    // Only the selection is dropped; the model loaded from it stays in view.
    EXPECT_EQ(model().name, Beast);

    Select(ids::FileArchiveChoice, "patch.MPQ");
    EXPECT_THAT(rowTexts(), ElementsAre("Item", "Sword.m2"));

    Select(ids::FileArchiveChoice, "");
    Select(ids::FileTypeChoice, "WAVs (*.wav)");
    // The text filter still holds "ITEM ", which would hide the sound folder.
    Click(ids::FileClear);
    EXPECT_THAT(rowTexts(), ElementsAre("Sound"));
}

TEST_F(FilePane, RowsAreStripedAfterEveryExpansionAndColouredByArchive)
{
    // The last folder is opened first, so that opening the first one then moves Item from row 1 to
    // row 2 and its stripe has to change.
    tree.Expand(rows(tree.GetRootItem()).back());
    tree.Expand(rows(tree.GetRootItem()).front());

    const std::vector<wxTreeItemId> shown = rows(tree.GetRootItem());
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t row = 0; row < shown.size(); ++row)
        EXPECT_EQ(tree.GetItemBackgroundColour(shown[row]),
                  row % 2 == 0 ? *wxWHITE : wxColour(237, 243, 254));
    // The last row is Sword.m2, the file that comes from patch.MPQ.
    EXPECT_EQ(tree.GetItemTextColour(shown.back()), *wxBLUE);
}

TEST_F(FilePane, AModelLoadsOnceAndAnyOtherFileClearsTheView)
{
    SelectInTree(Beast);
    // A mark on the loaded model: loading it again would bring back its own alpha, so 0.5 further
    // down proves that the same model was kept.
    model().alpha = 0.5f;
    SelectInTree("Creature");
    EXPECT_FALSE(IsEnabled(ids::SaveFile));
    SelectInTree(Beast);
    EXPECT_EQ(model().alpha, 0.5f);

    Select(ids::FileTypeChoice, "WAVs (*.wav)");
    SelectInTree("Sound\\Roar.wav");
    EXPECT_EQ(scene().model(), nullptr);
    EXPECT_FALSE(IsEnabled(ids::ExportModel));
    // The textures must go with the model that used them.
    EXPECT_FALSE(texturemanager.has("Creature\\Beast\\Red.blp") ||
                 texturemanager.has("Creature\\Beast\\Blue.blp"));
}

TEST_F(FilePane, AModelThatIsTooOldIsReportedAndLeavesThePanesEmpty)
{
    SelectInTree(Beast);
    SelectInTree("Item\\Antique.m2");
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(StartsWith("Error: Unable to load model")));
    for (const int list : {ids::AnimList, ids::AnimSkinList, ids::ModelList, ids::ModelGeosets})
        EXPECT_THAT(Entries(list), ElementsAre()) << list;

    // Nothing may reach the deleted model, and the model pane offers nothing to try.
    Click(ids::AnimPlay);
    Slide(ids::AnimFrame, 5);
    for (const int setting : {ids::ModelBones, ids::ModelScale})
        EXPECT_FALSE(Find(setting).IsEnabled()) << setting;
}

TEST_F(FilePane, AnImageBecomesTheBackgroundAndLeavesEarlierExportsAlone)
{
    // This is the path that viewing a texture from the menu writes to, so showing the background
    // must not go through it.
    const fs::path earlier = home.write("Export/Logo.png", "mine");
    Select(ids::FileTypeChoice, "Images (*.blp)");
    SelectInTree("Interface\\Logo.blp");

    // Both points lie an eighth of the way in from the edges, well inside two different quadrants
    // of the image.
    const Image picture = Picture();
    EXPECT_THAT(picture.at(picture.width / 8, picture.height / 8), IsColour(Red));
    EXPECT_THAT(picture.at(picture.width / 8, picture.height * 7 / 8), IsColour(Blue));
    EXPECT_EQ(ReadText(earlier), "mine");
    EXPECT_EQ(backgroundImage, "");
}

TEST_F(FilePane, SaveFileCopiesTheSelectedFileAndReportsAFailure)
{
    Select(ids::FileTypeChoice, "WAVs (*.wav)");
    SelectInTree("Sound\\Roar.wav");

    // The name is given without an extension, and the copy must get that of the selected file.
    prompts.chooseFile(home / "copy");
    Command(ids::SaveFile);
    EXPECT_EQ(ReadText(home / "copy.wav"), "roar");

    prompts.chooseFile(home / "no such folder/copy.wav");
    Command(ids::SaveFile);
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("no such folder")));
}

TEST_F(FilePane, AFilesMenuSavesItAndViewsATexture)
{
    Select(ids::FileTypeChoice, "Images (*.blp)");
    SelectInTree("Interface");
    RightClickSelection();

    SelectInTree("Interface\\Logo.blp");
    // The two commands are sent while the menu is open, so the save dialog's answer also has to be
    // queued before the right click. The empty label is the separator.
    prompts.useMenu([](wxMenu& menu) {
        std::vector<std::string> labels;
        for (const wxMenuItem* entry : menu.GetMenuItems())
            labels.push_back(FromWx(entry->GetItemLabelText()));
        EXPECT_THAT(labels, ElementsAre("Save...", "View", "", EndsWith("/common.MPQ"),
                                        StartsWith("Size: ")));
        menu.SendEvent(ids::FileSave);
        menu.SendEvent(ids::FileView);
    });
    prompts.chooseFile(home / "logo.blp");
    RightClickSelection();

    EXPECT_THAT(ReadText(home / "logo.blp"), StartsWith("BLP"));
    EXPECT_EQ(LoadImage(home / "Export/Logo.png", ImageFormat::Png), Quadrants(16, 8));
    // wxWidgets appends new top-level windows to its list, so the view just opened is the last.
    auto* view = dynamic_cast<ScrWindow*>(wxTopLevelWindows.back());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetStatusBar()->GetStatusText(), "16x8");
    view->Close();
}

using NamesFromOutside = WindowTest;

TEST_F(NamesFromOutside, TooDeepANameIsLeftOutAndAStrangeOneIsOfferedPlain)
{
    // At five characters a level, the name grows to 250,005 characters before the file's own part.
    std::string deep = "Sound";
    for (int level = 0; level < 50'000; ++level)
        deep += "\\Deep";
    const std::string strange = "Sound\\..\\..\\../../Escape\n\x1B.Wav";
    UseGame({{deep + "\\Abyss.wav", ToBytes("deep")},
             {strange, ToBytes("strange")},
             {"Sound\\Roar.wav", ToBytes("roar")}});
    Start();
    // Only the deep name is left out; the strange one still has to be offered.
    EXPECT_THAT(home.log(), HasSubstr("Warning: 1 name is in the list file of "));

    // Every folder opens, and is painted.
    Select(ids::FileTypeChoice, "WAVs (*.wav)");
    Enter(ids::FileFilterText, "wav");
    Pump();
    // Sound, Roar.wav, two folders named ".." and the strange file, whose name keeps its forward
    // slashes.
    EXPECT_EQ(Find<wxTreeCtrl>(ids::FileTree).GetCount(), 5u);

    SelectInTree(strange);
    prompts.chooseFile(home / "copy");
    Command(ids::SaveFile);
    // What follows the last slash, in lower case, with the line feed and the escape character each
    // turned into an underscore.
    EXPECT_EQ(prompts.lastFileRequest.defaultName, "escape__.wav");
    EXPECT_EQ(prompts.lastFileRequest.wildcard, "wav files (.wav)|*.[wW][aA][vV]");
    EXPECT_EQ(ReadText(home / "copy.wav"), "strange");
}

} // namespace
} // namespace lumbrix::test
