/*
 * Edits global settings in place, with no separate step to apply them. The switches are handled by
 * the base class. The archive commands change `archivePaths` first and then rebuild the list box
 * from it, so that row n of the box stays element n of the list, which moving and removing rely
 * on.
 */
#include "panes/settings/options_page.h"

#include "data/settings.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "panes/startup_questions.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace lumbrix {
namespace {

// Also rejects wxNOT_FOUND, which is -1, so callers need no separate test for a missing selection.
bool IsArchiveRow(int row)
{
    return row >= 0 && row < std::ssize(archivePaths);
}

} // namespace

Settings_Page1::Settings_Page1(wxWindow* parent)
    : SettingsPage(parent, ids::SettingsOptionsPage, "Settings_Page1")
{
    // Created before the list because wxWidgets takes the tab order from the order of creation.
    wxSizer* const switchGrid = CreateSwitches();
    archiveList = new wxListBox(this, ids::SettingsArchives, wxDefaultPosition, {300, 200}, {},
                                wxLB_SINGLE | wxLB_HSCROLL);
    SetContent(Column({
        switchGrid,
        NewLabel(this, _("MPQ Archives order and files to load")),
        Grow(archiveList),
        CreateButtons(),
    }));
}

wxSizer* Settings_Page1::CreateSwitches()
{
    return Grid(3, {NewSwitch(ids::SettingsAlternate, _("Alternate"), useAlternate),
                    NewSwitch(ids::SettingsShowParticle, _("Show Particle"), showParticle),
                    NewSwitch(ids::SettingsZeroParticle, _("Zero Particle"), zeroParticle),
                    NewSwitch(ids::SettingsLocalFiles, _("Use Local Files"), useLocalFiles),
                    NewSwitch(ids::SettingsRandomSkins, _("Random Skins"), randomLooks),
                    NewSwitch(ids::SettingsHideHelmet, _("Hide Helmet"), hideHelmet)});
}

wxSizer* Settings_Page1::CreateButtons()
{
    return Row({
        Grow(NewButton(this, ids::SettingsMoveUp, _("Move Up"), [this] { MoveArchive(-1); })),
        Grow(NewButton(this, ids::SettingsMoveDown, _("Move Down"), [this] { MoveArchive(1); })),
        Grow(NewButton(this, ids::SettingsAdd, _("Add"), [this] { AddArchive(); })),
        Grow(NewButton(this, ids::SettingsRemove, _("Remove"), [this] { RemoveArchive(); })),
        Grow(NewButton(this, ids::SettingsReset, _("Reset"), [this] { ResetArchives(); })),
    });
}

// Runs after each flip of a switch too, so that a flip also rebuilds the list and clears its
// selection.
void Settings_Page1::Update()
{
    SettingsPage::Update();
    ListArchives(wxNOT_FOUND);
}

// A row outside the list leaves nothing selected, as when the last remaining archive has been
// removed and row 0 is asked for.
void Settings_Page1::ListArchives(int selection)
{
    archiveList->Clear();
    for (const fs::path& path : archivePaths)
        archiveList->Append(ToWx(path));
    if (IsArchiveRow(selection))
        archiveList->SetSelection(selection);
}

void Settings_Page1::MoveArchive(int step)
{
    const int row = archiveList->GetSelection();
    // With three archives, row 0 cannot go up (-1) and row 2 cannot go down (3).
    if (!IsArchiveRow(row) || !IsArchiveRow(row + step))
        return;
    std::swap(archivePaths[row], archivePaths[row + step]);
    // The selection follows the archive, so that pressing the button again moves the same one
    // further.
    ListArchives(row + step);
}

void Settings_Page1::AddArchive()
{
    const auto chosen = AskFileToOpen(
        {.caption = _("Choose a MPQ file to add"), .wildcard = _("MPQ Archives (*.mpq)|*.mpq")});
    // A cancelled dialog, a path that is not a file or an archive already listed changes nothing;
    // a new one goes to the front.
    if (!chosen || !IsFile(chosen->path) || std::ranges::count(archivePaths, chosen->path) > 0)
        return;
    archivePaths.insert(archivePaths.begin(), chosen->path);
    ListArchives(wxNOT_FOUND);
}

void Settings_Page1::RemoveArchive()
{
    if (const int row = archiveList->GetSelection(); IsArchiveRow(row)) {
        archivePaths.erase(archivePaths.begin() + row);
        ListArchives(0);
    }
}

void Settings_Page1::ResetArchives()
{
    // The old list and `languageID` are reset before the search starts, and Update then shows
    // whatever the search left in `archivePaths`.
    archivePaths.clear();
    languageID = -1;
    FindGameFolder(PromptedQuestions());
    DiscoverArchives(PromptedQuestions());
    Update();
}

} // namespace lumbrix
