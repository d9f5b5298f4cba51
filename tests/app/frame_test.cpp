/*
 * Runs the main window through whole sessions and checks that menus, loaded models, canvas size,
 * panes, keys and save dialogs agree with each other. Most tests start the program, give menu
 * commands and then read the scene, the menu state or a picture of the canvas. Window sizes and
 * animation change only while events are handled, so such checks pump events until the result
 * appears. What must outlast a session is tested by quitting and starting again in the same home
 * folder.
 */
#include "app/canvas_sizes.h"
#include "app/pane_table.h"
#include "data/settings.h"
#include "export/export_formats.h"
#include "fixture/choice_input.h"
#include "fixture/window_test.h"
#include "panes/anim_control.h"
#include "sample/models/names.h"
#include "scene/model/model.h"
#include "support/games.h"
#include "support/pictures.h"
#include "view/model_canvas.h"

#include <wx/menu.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using MainFrame = WindowTest;

// The ids come in table order, and an empty result means that no format at all can be chosen.
std::vector<int> EnabledFormats()
{
    std::vector<int> enabled;
    for (const ExportFormat& format : ExportFormatTable) {
        if (IsEnabled(format.menuId))
            enabled.push_back(format.menuId);
    }
    return enabled;
}

TEST_F(MainFrame, WalksTheMainRoadAndFindsItsSessionAgain)
{
    Start();
    SelectInTree(sample::CreatureModel);
    Select(ids::AnimSkinList, 0);
    const Image first = Picture();
    Select(ids::AnimSkinList, 1);
    EXPECT_THAT(Picture(), Not(LooksLike(first)));

    Select(ids::AnimList, "Walk [1]");
    EXPECT_EQ(model().currentAnim(), 1);
    const Image walking = Picture();
    // The picture changes without any further command, which shows that the animation is playing.
    EXPECT_TRUE(PumpUntil([&] { return Picture() != walking; }));

    prompts.chooseColour({1, 0.2f, 0});
    Command(ids::BackgroundColour);
    // The name has no extension; the filter picked with it decides that the file becomes wyrm.png.
    prompts.chooseFile(home / "wyrm", 3);
    Command(ids::SaveScreenshot);
    EXPECT_TRUE(IsFile(home / "wyrm.png"));
    Command(ids::InitialPoseOnly);
    Command(ids::ShowLightControl);
    Command(ids::ShowModelControl);
    Quit();
    // The settings file escapes backslashes, so one separator of the path is two characters there
    // and four in this literal.
    EXPECT_THAT(home.config(), HasSubstr("Model=Creature\\\\Pipwyrm"));

    Start();
    // The colour chosen as 1, 0.2, 0 comes back as 255, 0.2 * 255 = 51 and 0, with no tolerance.
    // The corner pixel lies outside the model.
    EXPECT_THAT(Picture().at(0, 0), IsColour({255, 51, 0}, 0));
    EXPECT_EQ(screenshotCounter, 101);
    EXPECT_FALSE(IsChecked(ids::InitialPoseOnly));
    EXPECT_TRUE(pane("Lighting").IsShown());
    EXPECT_FALSE(pane("Models").IsShown());
}

TEST_F(MainFrame, MenusFollowWhatIsShown)
{
    Start({"-m", sample::CreatureModel});
    EXPECT_TRUE(IsEnabled(ids::ExportModel));
    EXPECT_EQ(EnabledFormats().size(), ExportFormatTable.size() - 1);
    // Saving a file follows the selection in the tree, and this model came from the command line.
    EXPECT_FALSE(IsEnabled(ids::SaveFile));
    EXPECT_FALSE(IsEnabled(ids::SaveCharacter));
    Command(ids::UseModelCamera);
    EXPECT_TRUE(scene().useCamera);

    ASSERT_TRUE(frame().LoadModel(sample::SwordModel));
    // The sword offers no camera, so the option set for the creature has to be taken back along
    // with the menu item.
    EXPECT_FALSE(IsEnabled(ids::UseModelCamera) || IsChecked(ids::UseModelCamera));
    ASSERT_TRUE(frame().LoadModel(sample::MaleModel));
    EXPECT_TRUE(IsEnabled(ids::SaveCharacter));

    // An empty name is refused before anything is unloaded, so the character stays. A missing
    // file, further down, does clear the view.
    EXPECT_FALSE(frame().LoadModel(""));
    EXPECT_TRUE(frame().isChar());
    // The file is found whatever its case, but under this spelling it does not count as a
    // character that can be saved.
    ASSERT_TRUE(frame().LoadModel(ToLower(sample::MaleModel)));
    EXPECT_FALSE(IsEnabled(ids::SaveCharacter));

    EXPECT_FALSE(frame().LoadModel("Character\\Missing.m2"));
    EXPECT_FALSE(IsEnabled(ids::ExportModel) || IsEnabled(ids::SaveCharacter));
    EXPECT_THAT(EnabledFormats(), IsEmpty());
    EXPECT_EQ(theSelectedModel, nullptr);
}

TEST_F(MainFrame, RebuiltMenusPutThePreferredFormatFirstAndKeepTheirState)
{
    Start({"-m", sample::CreatureModel});
    Command(ids::DefaultDoodads);
    preferredExporter = 4;
    // This builds the menus anew, so the enabled and ticked states have to be carried over to the
    // new items.
    frame().InitMenu();

    std::vector<int> order;
    for (const wxMenuItem* entry :
         frame().GetMenuBar()->FindItem(ids::ExportModel)->GetSubMenu()->GetMenuItems()) {
        if (!entry->IsSeparator())
            order.push_back(entry->GetId());
    }
    EXPECT_THAT(
        order, ElementsAre(2014, 2015, 2026, 2021, 2018, 2025, 2017, 2020, 2024, 2019, 2022, 2023));
    EXPECT_TRUE(IsEnabled(ids::ExportModel));
    EXPECT_FALSE(IsChecked(ids::DefaultDoodads));
}

TEST_F(MainFrame, LoadsItemsAndCreaturesByTheirDisplay)
{
    Start();
    ASSERT_TRUE(frame().LoadItem(sample::item::DisplayOf(sample::item::Sword)));
    EXPECT_TRUE(EqualsNoCase(model().name, sample::SwordModel)) << model().name;
    EXPECT_TRUE(IsEnabled(ids::ExportModel));

    // The display after the creature's first one uses its second skin, which the list offers under
    // "Custom".
    ASSERT_TRUE(frame().LoadNPC(sample::CreatureDisplay + 1));
    EXPECT_EQ(TextOf(ids::AnimSkinList), "Custom");
    EXPECT_EQ(theAnimControl->selectedSkin()->tex[0], sample::CreatureSkins[1]);

    // This display has no creature model of its own: it loads a character model, which is marked
    // as an NPC and still counts as a character.
    ASSERT_TRUE(frame().LoadNPC(sample::npc::MageDisplay));
    EXPECT_EQ(model().name, sample::FemaleModel);
    EXPECT_EQ(model().modelType, ModelType::Npc);
    EXPECT_TRUE(frame().isChar());

    for (const auto load : {&ModelViewer::LoadItem, &ModelViewer::LoadNPC}) {
        // A character is loaded first, so that the failed load has a model and enabled commands to
        // clear.
        ASSERT_TRUE(frame().LoadModel(sample::MaleModel));
        EXPECT_FALSE((frame().*load)(-5));
        EXPECT_EQ(scene().model(), nullptr);
        EXPECT_FALSE(IsEnabled(ids::ExportModel) || IsEnabled(ids::SaveCharacter));
    }
}

TEST_F(MainFrame, GivesTheCanvasExactlyTheChosenSize)
{
    Start();
    const std::pair<int, wxSize> cases[] = {
        {2091, {640, 480}}, {2100, {1920, 1200}}, {2088, {120, 120}}, {2097, {1280, 720}}};
    for (const auto& [id, size] : cases) {
        Command(id);
        // `PumpUntil` accepts the first match, so resizes already under way get time to play out
        // before it looks.
        Pump(200);
        // The size is captured under a new name because some compilers refuse to capture a
        // structured binding.
        EXPECT_TRUE(PumpUntil([&, wanted = size] {
            return frame().canvas->GetClientSize() == wanted;
        })) << id
            << " gave a width of " << frame().canvas->GetClientSize().x;
    }
}

TEST_F(MainFrame, TheCanvasKeepsTheChosenSizeWhileTheAnimationPaneFlowsOntoMoreLines)
{
    // In German, with a mount's skins listed, the pane below a canvas of 512 needs a line more
    // than below one of 1280.
    home.configure(SampleGameFolder(), "[Locale]\nInterfaceID=3\n");
    Start({"-m", sample::FemaleModel});
    Command(ids::MountCharacter);
    Choose("dunestrider");
    std::vector<int> paneHeights;
    for (const wxSize size : {wxSize(1280, 720), wxSize(512, 512)}) {
        const auto chosen = std::ranges::find_if(CanvasSizes, [&](const CanvasSize& entry) {
            return entry.width == size.x && entry.height == size.y;
        });
        // A size's command id is the first id plus its position in the table, so both sizes must
        // be in `CanvasSizes`; one that is not would give an id past the last.
        Command(ids::FirstCanvasSize + static_cast<int>(chosen - CanvasSizes.begin()));
        EXPECT_TRUE(PumpUntil([&] { return frame().canvas->GetClientSize() == size; }))
            << size.x << " gave " << frame().canvas->GetClientSize().y << " px of height";
        paneHeights.push_back(frame().animControl->GetSize().y);
    }
    // Without a real change in the pane's height, the checks above would not have tested what the
    // test is about.
    EXPECT_LT(paneHeights.front(), paneHeights.back());
}

TEST_F(MainFrame, OnASmallScreenTheCanvasGetsTheSizeOrSaysWhatItGot)
{
    // Both side panes show, as for a character.
    Start({"-m", sample::FemaleModel});
    // The origin is not 0,0, so code that takes the screen to start there fails.
    const wxRect screen(40, 30, 1024, 768);
    frame().SetSize(screen);
    ASSERT_TRUE(PumpUntil([&] { return frame().GetRect() == screen; }));
    const struct {
        wxSize chosen;
        bool fits;
        /// Beside the character pane, both narrowed as far as they go, the file list has no room.
        bool hidesFileList;
    } cases[] = {{{580, 435}, true, false},
                 {{640, 480}, true, true},
                 {{1600, 1200}, false, false},
                 {{120, 120}, true, false}};
    for (const auto& [chosen, fits, hidesFileList] : cases) {
        // An earlier case may have hidden the file list, as 640 x 480 does, and each case has to
        // start with it open.
        frame().OpenPane("fileControl");
        // Partly off the screen.
        frame().Move(screen.GetBottomRight() - wxPoint(200, 200));
        // The frame's corner is now at 863, 597, which is the screen's last pixel 1063, 797 less
        // 200, so most of the frame lies outside.
        Pump();
        SetCanvasSize(frame(), chosen, screen);
        const std::vector<std::string> messages = prompts.takeMessages();
        // Read anew on each call, since the canvas may still be changing while events are pumped.
        const auto given = [&] {
            const wxSize size = frame().canvas->GetClientSize();
            return std::to_string(size.x) + " x " + std::to_string(size.y);
        };
        if (fits) {
            EXPECT_THAT(messages, IsEmpty()) << chosen.x;
            EXPECT_TRUE(PumpUntil([&] { return frame().canvas->GetClientSize() == chosen; }))
                << chosen.x << " gave " << given();
        } else {
            ASSERT_THAT(messages, ElementsAre(HasSubstr("as large as the screen allows")));
            // The message is fixed by now, so the canvas has to settle at the very size that it
            // announced.
            EXPECT_TRUE(PumpUntil([&] { return messages[0].find(given()) != std::string::npos; }))
                << messages[0] << " The canvas is " << given() << ".";
        }
        EXPECT_TRUE(PumpUntil([&] { return screen.Contains(frame().GetRect()); })) << chosen.x;
        EXPECT_EQ(pane("fileControl").IsShown(), !hidesFileList) << chosen.x;
        EXPECT_TRUE(pane(CharacterPaneName).IsShown());
    }
}

TEST_F(MainFrame, CameraViewsTurnTheModel)
{
    Start();
    // Given with no model loaded, which the command has to bear.
    Command(ids::CameraBack);
    frame().LoadModel(sample::CreatureModel);
    Command(ids::CameraPerspective);
    EXPECT_EQ(model().rot, (Vector3{20, -40, 0}));
    Command(ids::CameraFront);
    // The front view turns the model about the second axis only and keeps the tilt of 20 from the
    // view before.
    EXPECT_EQ(model().rot, (Vector3{20, -90, 0}));
}

TEST_F(MainFrame, KeysReachTheirCommandsButLeaveATextFieldItsOwn)
{
    Start({"-m", sample::CreatureModel});
    const float distance = model().pos.z;
    for (const int focused : {ids::FileTree, ids::FileFilterText}) {
        Find(focused).SetFocus();
        Press("<Control>plus");
        EXPECT_FLOAT_EQ(model().pos.z, distance - 0.5f);
        // This brings the distance back, so the second round starts from the same value.
        Press("<Control>minus");
        EXPECT_FLOAT_EQ(model().pos.z, distance);
        prompts.cancel();
        Press("F12");
    }

    // The text field still has the focus, so the key has to cut text there and not quit the
    // program.
    Press("<Control>x");
    Pump(50);
    ASSERT_NE(theModelViewer, nullptr);

    frame().canvas->SetFocus();
    Press("<Control>b");
    EXPECT_TRUE(model().showBounds);
    // With its file dialog cancelled, the command must not leave its menu item ticked.
    prompts.cancel();
    Press("<Control>l");
    EXPECT_FALSE(IsChecked(ids::LoadBackground));
}

TEST_F(MainFrame, ResetsItsLayoutAndIgnoresAForeignOne)
{
    home.configure(SampleGameFolder(), "[Session]\nLayout=nonsense\nBackgroundImage=gone.png\n");
    Start({"-m", sample::CreatureModel});
    EXPECT_THAT(home.log(), HasSubstr("Error: Could not load the layout."));
    EXPECT_THAT(home.log(), HasSubstr("Error: Could not read the background from gone.png."));
    // The bad layout was ignored, so this is the canvas of the default layout, which the reset has
    // to restore exactly.
    const wxSize canvasSize = frame().canvas->GetSize();

    pane("fileControl").Float();
    pane("animControl").Hide();
    Command(ids::ShowLightControl);
    Command(ids::ShowOpenedFiles);
    Pump();
    Command(ids::ResetLayout);
    Pump();

    EXPECT_TRUE(pane("fileControl").IsDocked() && pane("animControl").IsShown());
    EXPECT_FALSE(pane("Lighting").IsShown() || Find(ids::LightPane).IsShownOnScreen());
    EXPECT_TRUE(pane("ModelOpened").IsShown());
    EXPECT_EQ(frame().canvas->GetSize(), canvasSize);
}

TEST_F(MainFrame, AHiddenFloatingPaneGetsItsWindowWhenFirstShown)
{
    Start({"-m", sample::CreatureModel});
    wxWindow& lighting = Find(ids::LightPane);
    // The floating frame is made only when the pane is first shown; until then the pane has no
    // window to float in.
    EXPECT_EQ(pane("Lighting").frame, nullptr);
    EXPECT_FALSE(lighting.IsShown());

    Command(ids::ShowLightControl);
    Pump();
    ASSERT_NE(pane("Lighting").frame, nullptr);
    EXPECT_EQ(wxGetTopLevelParent(&lighting), pane("Lighting").frame);
    EXPECT_TRUE(pane("Lighting").IsFloating() && lighting.IsShownOnScreen());
}

TEST_F(MainFrame, SaveDialogsCompleteTheNameAndAskBeforeReplacingThat)
{
    const FileRequest request{.caption = "Save",
                              .wildcard = "Ogre (*.mesh.xml)|*.mesh.xml|M3 (*.m3)|*.m3|All|*"};
    // An answer about replacing is queued only if `replace` is given, so the other calls also
    // state that no question is expected.
    const auto save = [&](const char* typed, int filter, std::optional<bool> replace = {}) {
        prompts.chooseFile(typed, filter);
        if (replace)
            prompts.answerYes(*replace);
        return AskFileToSave(request).value_or(ChosenFile{"cancelled"}).path;
    };
    home.write("old.m3", "");

    // The dot in the folder's name is not taken for an extension, and the filter's extension is
    // added with both its parts.
    EXPECT_EQ(save("v1.2/bear", 0), "v1.2/bear.mesh.xml");
    // An extension that was typed is kept, even when the filter is for another.
    EXPECT_EQ(save("bear.OBJ", 1), "bear.OBJ");
    EXPECT_EQ(save("bear", 2), "bear");
    // No file is called "old"; the question has to be about the completed name, old.m3, which
    // exists.
    EXPECT_EQ(save("old", 1, true), "old.m3");
    EXPECT_EQ(save("old", 1, false), "cancelled");
    // The pattern is widened to match either case, while the label beside it stays as written.
    EXPECT_THAT(prompts.lastFileRequest.wildcard.utf8_string(), HasSubstr("|M3 (*.m3)|*.[mM]3|"));
}

} // namespace
} // namespace lumbrix::test
