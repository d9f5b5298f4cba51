/*
 * Works the side panes as a user would: the model bank, the arrows, the archive list and the
 * display modes. Controls are found by their ids, and the checks read the scene, the program's
 * global settings or the lists on screen. The bank and the display modes are also checked after a
 * Quit and a Start, so that only what was stored can bring them back. The helpers at the top fill
 * in and display the bank's presets.
 */
#include "data/settings.h"
#include "fixture/window_test.h"
#include "panes/character/charcontrol.h"
#include "sample/models/names.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/video.h"
#include "support/games.h"

#include <wx/bookctrl.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

void AddPreset(const std::string& name)
{
    Type(ids::BankName, name);
    Click(ids::BankAdd);
}

void DisplayPreset(const std::string& name)
{
    // The button acts on the selected entry, so the selection has to come first.
    Select(ids::BankList, name);
    Click(ids::BankDisplay);
}

TEST_F(WindowTest, TheBankBringsBackSkinsAndCharactersAfterARestart)
{
    // Asks for the model on each call, since every displayed preset may put another one in its
    // place.
    const auto skinOf = [this](TextureType type) { return model().replaceTextures[type].name(); };
    Start({"-m", sample::CreatureModel});
    Command(ids::ShowModelBank);
    Select(ids::AnimSkinList, "PipwyrmMoss");
    model().rot = {10, 20, 30};
    AddPreset("Wyrm");
    // A preset without a name is not added; the list after the restart has no entry for it.
    AddPreset("");

    frame().LoadModel(sample::SwordModel);
    Select(ids::AnimSkinList, "Sword_Dawn_Jade");
    AddPreset("Sword");

    frame().LoadModel(sample::FemaleModel);
    theCharControl->character.cd.showHair = false;
    theCharControl->character.Equip(CharSlot::Head, sample::item::Helm);
    // A copy, taken after the hair and the helm were changed, to compare with once the character
    // has been rebuilt.
    const CharDetails saved = theCharControl->character.cd;
    AddPreset("Héroïne");
    // Mounted only after the character was saved on foot. The two presets share their details and
    // differ in the mount and its rotation.
    theCharControl->OnMount(sample::MountModel);
    model().rot = {0, 45, 0};
    AddPreset("Rider");
    Quit();

    Start();
    Command(ids::ShowModelBank);
    EXPECT_THAT(Entries(ids::BankList), ElementsAre("Wyrm", "Sword", "Héroïne", "Rider"));
    DisplayPreset("Wyrm");
    EXPECT_THAT(skinOf(TextureType::CreatureSkin1), HasSubstr("PipwyrmMoss"));
    EXPECT_EQ(model().rot, (Vector3{10, 20, 30}));
    DisplayPreset("Sword");
    EXPECT_THAT(skinOf(TextureType::Cape), HasSubstr("Sword_Dawn_Jade"));
    DisplayPreset("Héroïne");
    EXPECT_EQ(theCharControl->character.cd, saved);
    EXPECT_THAT(scene().curAttachment()->children(), SizeIs(1));
    EXPECT_TRUE(IsEnabled(ids::ExportModel));
    DisplayPreset("Rider");
    // For a rider the shown model is the mount, and the character is reached through the control.
    EXPECT_EQ(model().name, sample::MountModel);
    EXPECT_EQ(model().rot, (Vector3{0, 45, 0}));
    EXPECT_EQ(theCharControl->character.model()->name, sample::FemaleModel);
    EXPECT_EQ(theCharControl->character.cd, saved);

    // Removes the entry that is still selected, the last one displayed.
    Click(ids::BankRemove);
    EXPECT_THAT(Entries(ids::BankList), ElementsAre("Wyrm", "Sword", "Héroïne"));
}

TEST_F(WindowTest, ArrowsStickInWhicheverModelIsShown)
{
    Start({"-m", sample::MaleModel});
    Command(ids::ArrowsTest);
    Select(ids::ArrowModel, "arrowflight_01.m2");
    Click(ids::ArrowAttach);
    EXPECT_THAT(scene().curAttachment()->children(), IsEmpty()) << "no point is chosen";
    Select(ids::ArrowJoint, "Right Palm");
    Click(ids::ArrowAttach);

    frame().LoadModel(sample::CreatureModel);
    // Moved before the arrows are attached, so the new arrows must take their size from the
    // slider.
    Slide(ids::ArrowScale, 9);
    Click(ids::ArrowAttach);
    Click(ids::ArrowAttach);
    // The sliders act on the newest arrow only: the first stays at 180. A rotation of 36 becomes
    // 360 and a position of -50 becomes -5.
    Slide(ids::ArrowRotation, 36);
    Slide(ids::ArrowPosition, -50);
    // A reference to the live list, so the check after the clearing sees it empty without asking
    // again.
    const auto& arrows = scene().curAttachment()->children();
    ASSERT_THAT(arrows, SizeIs(2));
    EXPECT_EQ(arrows[0]->rot.x, 180);
    EXPECT_EQ(arrows[1]->rot.x, 360);
    EXPECT_EQ(arrows[1]->pos.x, -5);
    EXPECT_EQ(arrows[1]->scale, 0.5f);
    EXPECT_TRUE(arrows[1]->model()->textureAt(0).loaded());

    Click(ids::ArrowClear);
    // Moving a slider with no arrow left must do nothing.
    Slide(ids::ArrowScale, 3);
    EXPECT_THAT(arrows, IsEmpty());
}

TEST_F(WindowTest, TheSettingsWindowEditsTheArchiveList)
{
    Start();
    Command(ids::ShowSettings);
    Click(ids::SettingsHideHelmet);
    EXPECT_TRUE(hideHelmet);

    const std::vector<fs::path> found = archivePaths;
    const fs::path extra = home.write("extra.MPQ", "x");
    // The same file twice: the size checked below allows it only one entry.
    for (int twice = 0; twice < 2; ++twice) {
        prompts.chooseFile(extra);
        Click(ids::SettingsAdd);
    }
    // The added archive stands first. Moving it up from there does nothing, and two moves down
    // bring it to index 2, with the selection following it each time.
    Select(ids::SettingsArchives, 0);
    Click(ids::SettingsMoveUp);
    Click(ids::SettingsMoveDown);
    Click(ids::SettingsMoveDown);
    ASSERT_THAT(archivePaths, SizeIs(found.size() + 1));
    EXPECT_EQ(archivePaths[2], extra);
    Click(ids::SettingsRemove);
    EXPECT_EQ(archivePaths, found);

    // Whatever this takes out, the reset must bring the list back to its full length.
    Click(ids::SettingsRemove);
    prompts.chooseFolder(SampleGameFolder());
    Click(ids::SettingsReset);
    EXPECT_THAT(Entries(ids::SettingsArchives), SizeIs(found.size()));
}

TEST_F(WindowTest, AChosenDisplayModeIsInUseAfterARestart)
{
    Start();
    const auto apply = [](int mode, const std::string& fov) {
        Command(ids::ShowSettings);
        Find<wxBookCtrlBase>(ids::SettingsNotebook).SetSelection(1);
        Select(ids::SettingsMode, mode);
        Type(ids::SettingsFov, fov);
        Click(ids::SettingsApply);
    };
    apply(videoSettings.curModeIndex, "60.5");
    // 270 is not accepted as a field of view, so 60.5 stays, though the pane closes. Neither call
    // changes the mode, so neither adds to the messages taken below.
    apply(videoSettings.curModeIndex, "270");
    EXPECT_EQ(videoSettings.fov, 60.5f);
    EXPECT_FALSE(pane("Settings").IsShown());

    const auto& modes = videoSettings.displayModes;
    // The mode must differ from the current one, or the restart would prove nothing. The test
    // stops here if the machine offers none that fits.
    const auto other = std::ranges::find_if(modes, [](const DisplayMode& mode) {
        return mode.doubleBuffer && !mode.sampleBuffer &&
               mode.alphaBits != videoSettings.curMode.alphaBits;
    });
    ASSERT_NE(other, modes.end());
    // A copy, since the iterator points into a list that the restart can fill anew.
    const DisplayMode chosen = *other;
    apply(static_cast<int>(other - modes.begin()), "x");
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("Settings Changed")));

    Quit();
    Start();
    EXPECT_EQ(videoSettings.curMode, chosen);
}

} // namespace
} // namespace lumbrix::test
