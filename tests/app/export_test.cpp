/*
 * Tests the exports through the menu and the options pane, using sample models whose contents are
 * known. File names and answers are queued in `prompts` before the command that asks for them, and
 * the written file, the messages or the export settings are checked afterwards. Two tests build a
 * model of their own with UseGame, which has to come before Start.
 */
#include "data/settings.h"
#include "export/export_formats.h"
#include "fixture/window_test.h"
#include "panes/anim_control.h"
#include "platform/scope_exit.h"
#include "sample/m2_builder.h"
#include "sample/models/names.h"
#include "scene/model/model.h"
#include "view/wx_text.h"

#include <wx/bookctrl.h>
#include <wx/menu.h>

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

TEST_F(WindowTest, EveryFormatExportsFromTheMenuAtRestAndPosed)
{
    struct Format {
        int id;
        std::string extension;
        // Whether the posed export differs from the one at rest.
        bool showsPose;
    };
    const Format formats[] = {
        {ids::ExportOBJ, ".obj", true},        {ids::ExportLightwave, ".lwo", true},
        {ids::ExportMilkshape, ".ms3d", true}, {ids::Export3DS, ".3ds", true},
        {ids::ExportX3D, ".x3d", true},        {ids::ExportXHTML, ".xhtml", true},
        {ids::ExportOgre, ".mesh.xml", false}, {ids::ExportFBX, ".fbx", false},
        {ids::ExportM3, ".m3", false},
    };
    Start({"-m", sample::CreatureModel});
    // Off, so that the files land at the chosen path, where ReadText looks for them.
    modelExportPreserveDirs = modelExportLWPreserveDirs = false;
    for (const auto& [id, extension, showsPose] : formats) {
        const auto write = [&, id = id, extension = extension](const std::string& proposal) {
            // Well into the animation, so that a pose differs from the model at rest.
            model().animPlayer->setFrame(500);
            prompts.chooseFile(home / ("out" + extension));
            // This format also asks for text, and the answer must be waiting before the command
            // runs.
            if (id == ids::ExportFBX)
                prompts.type("Walk");
            Command(id);
            EXPECT_THAT(FromWx(prompts.lastFileRequest.defaultName),
                        AllOf(StartsWith(proposal), testing::EndsWith(extension)));
            // An export must leave the animation running.
            EXPECT_FALSE(model().animPlayer->paused);
            return ReadText(home / ("out" + extension));
        };
        const std::string atRest = write("Pipwyrm.");
        Command(ids::InitialPoseOnly);
        EXPECT_EQ(write("Pipwyrm_[0]_Stand_") != atRest, showsPose) << extension;
        // The command is a toggle, so this restores the state that the next format starts from.
        Command(ids::InitialPoseOnly);
    }

    Command(ids::ExportModelInfo);
    EXPECT_THAT(ReadText(home / "ModelInfo.xml"), HasSubstr("<animName>Walk</animName>"));

    // The folder does not exist, so the file cannot be opened for writing.
    prompts.chooseFile(home / "missing/out");
    Command(ids::ExportOBJ);
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("Error: Could not write")));
}

TEST_F(WindowTest, AMilkshapeFileTooLargeForSomeReadersIsWrittenWithAWord)
{
    UseGame([](sample::Game& game) {
        sample::M2 sheet;
        // 11,000 triangles, so 33,000 exported vertices.
        sheet.add(sample::Surface(100, 55,
                                  [](Vector2 uv) {
                                      return sample::MeshVertex{.position = {0, uv.x, uv.y},
                                                                .normal = {1, 0, 0},
                                                                .uv = uv};
                                  }),
                  {});
        game.addFiles(BuildM2("Sheet.m2", sheet));
    });
    Start({"-m", "Sheet.m2"});
    prompts.chooseFile(home / "sheet.ms3d");
    Command(ids::ExportMilkshape);
    EXPECT_THAT(prompts.takeMessages(),
                ElementsAre(AllOf(HasSubstr("33000 vertices"), HasSubstr("up to 32768"))));
    EXPECT_TRUE(IsFile(home / "sheet.ms3d"));
}

TEST_F(WindowTest, TheExportOptionsReachTheMenuAndTheSettings)
{
    Start({"-m", sample::CreatureModel});
    Command(ids::ShowExportOptions);
    Select(ids::ExportPreferred, "M3");
    const wxMenu& formats = *frame().GetMenuBar()->FindItem(ids::ExportM3)->GetMenu();
    EXPECT_EQ(formats.FindItemByPosition(4)->GetId(), ids::ExportM3);
    EXPECT_TRUE(IsEnabled(ids::ExportModel));

    auto& notebook = Find<wxBookCtrlBase>(ids::ExportNotebook);
    notebook.SetSelection(1);
    Click(ids::ExportLWDoodads);
    EXPECT_FALSE(modelExportLWExportDoodads);
    // The option depends on the one just switched off.
    EXPECT_FALSE(Find(ids::ExportLWDoodadsAs).IsEnabled());

    notebook.SetSelection(3);
    // A comma is accepted as the decimal sign.
    Type(ids::ExportM3BoundScale, "0,75");
    Click(ids::ExportM3Apply);
    EXPECT_EQ(modelExportM3BoundScale, 0.75f);
    // Text that is no number counts as 0, which the reopened pane below shows as "0.00".
    Type(ids::ExportM3BoundScale, "abc");
    // Ticking an entry and selecting it are separate: the tick puts it into the export, while the
    // selection tells which one the new name is for.
    ToggleEntry(ids::ExportM3Anims, 2);
    Select(ids::ExportM3Anims, 2);
    Type(ids::ExportM3NewName, "Attack");
    Click(ids::ExportM3Rename);
    Click(ids::ExportM3Apply);
    EXPECT_THAT(modelExportM3Anims, ElementsAre(0, 2));
    // The two settings run in parallel, so "Attack" belongs to animation 2.
    EXPECT_THAT(modelExportM3AnimNames, ElementsAre("Stand", "Attack"));

    Command(ids::ShowExportOptions);
    EXPECT_EQ(TextOf(ids::ExportM3BoundScale), "0.00");
    EXPECT_THAT(Entries(ids::ExportM3Anims),
                ElementsAre("Stand [0]  :Stand", "Walk [1]", "AttackUnarmed [2]  :Attack"));
    Click(ids::ExportM3Reset);
    // The reset reaches the settings only once it is applied, and leaves animation 0 alone.
    Click(ids::ExportM3Apply);
    EXPECT_THAT(modelExportM3Anims, ElementsAre(0));
}

TEST_F(WindowTest, TheM3PageListsNoAnimationsOfAStillModel)
{
    UseGame([](sample::Game& game) {
        sample::M2 still;
        still.add(sample::Quad(), {});
        game.addFiles(BuildM2("Still.m2", still));
    });
    Start();
    // Loaded the way a world object loads its doodads: the view loads every model animated.
    Model still("Still.m2");
    // The model has animation records but is not animated, so a page that looked at the records
    // alone would list them.
    ASSERT_TRUE(still.ok && !still.animated && !still.anims.empty());
    // Declared after `still`, so it runs before that model is destroyed and the global pointer is
    // never left pointing at a dead local, even if a check ends the test early.
    const auto restore = ScopeExit([selected = theSelectedModel] { theSelectedModel = selected; });
    theSelectedModel = &still;

    Command(ids::ShowExportOptions);
    Find<wxBookCtrlBase>(ids::ExportNotebook).SetSelection(3);
    EXPECT_THAT(Entries(ids::ExportM3Anims), IsEmpty());
}

} // namespace
} // namespace lumbrix::test
