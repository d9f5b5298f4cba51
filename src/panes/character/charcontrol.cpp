/*
 * Builds the pane's rows of controls from constant tables and keeps them in step with `character`.
 * A spin event writes one number into the details, RefreshModel then brings the body in line, and
 * ShowDetails copies the details back into the controls. The widget vectors are filled in table
 * order and read back by index, so a row's position ties widget and detail together. Loading,
 * clearing and randomizing change the character first and then go through `host.UpdateControls`.
 */
#include "panes/character/charcontrol.h"

#include "data/item_list.h"
#include "data/settings.h"
#include "panes/character/quality_colour.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "platform/log.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

namespace lumbrix {
namespace {

/// Longer names are cut short, and shown whole in a tool tip.
constexpr int ItemLabelWidth = 150;

// Pairs a value with the number of its variants, both as pointers to members, so that one loop can
// serve every feature. The label is stored untranslated, because the table is built at compile
// time; CreateFeatures looks up the translation.
struct FeatureRow {
    const char* label;
    int id;
    int CharDetails::*value;
    int CharDetails::*count;
};

// The order gives both the rows on screen and the indices that ShowDetails uses. Facial color is
// bounded by `hairColorCount`, so OnSpin can copy a hair color into it within the same range.
constexpr FeatureRow FeatureRows[] = {
    {Translatable("Skin color"), ids::CharSkinColour, &CharDetails::skinColor,
     &CharDetails::skinColorCount},
    {Translatable("Face type"), ids::CharFace, &CharDetails::faceType, &CharDetails::faceTypeCount},
    {Translatable("Hair color"), ids::CharHairColour, &CharDetails::hairColor,
     &CharDetails::hairColorCount},
    {Translatable("Hair style"), ids::CharHairStyle, &CharDetails::hairStyle,
     &CharDetails::hairStyleCount},
    {Translatable("Facial feature"), ids::CharFacialHair, &CharDetails::facialHair,
     &CharDetails::facialHairCount},
    {Translatable("Facial color"), ids::CharFacialColour, &CharDetails::facialColor,
     &CharDetails::hairColorCount},
};

// The slot's number also makes the button's id, as an offset from `ids::CharFirstSlot`, so the
// rows may stand in any order.
struct SlotRow {
    const char* label;
    CharSlot slot;
};

/// Nothing on the neck can be seen, so it has no row.
constexpr SlotRow SlotRows[] = {
    {Translatable("Head"), CharSlot::Head},
    {Translatable("Shoulder"), CharSlot::Shoulder},
    {Translatable("Shirt"), CharSlot::Shirt},
    {Translatable("Chest"), CharSlot::Chest},
    {Translatable("Belt"), CharSlot::Belt},
    {Translatable("Legs"), CharSlot::Legs},
    {Translatable("Boots"), CharSlot::Boots},
    {Translatable("Bracers"), CharSlot::Bracers},
    {Translatable("Gloves"), CharSlot::Gloves},
    {Translatable("Cape"), CharSlot::Cape},
    {Translatable("Right hand"), CharSlot::RightHand},
    {Translatable("Left hand"), CharSlot::LeftHand},
    {Translatable("Quiver"), CharSlot::Quiver},
    {Translatable("Tabard"), CharSlot::Tabard},
};

// `highest` is the largest value itself and not a count, so it goes to the spin button without
// subtracting one.
struct TabardRow {
    const char* label;
    int id;
    int TabardDetails::*value;
    int highest;
};

// For the border color, ShowDetails takes the limit from `highestBorderColor()` in place of
// `highest`.
constexpr TabardRow TabardRows[] = {
    {Translatable("Icon"), ids::TabardIcon, &TabardDetails::icon, TabardDetails::maxIcon},
    {Translatable("Icon Color"), ids::TabardIconColour, &TabardDetails::iconColor,
     TabardDetails::maxIconColor},
    {Translatable("Border"), ids::TabardBorder, &TabardDetails::border, TabardDetails::maxBorder},
    {Translatable("Border Color"), ids::TabardBorderColour, &TabardDetails::borderColor,
     TabardDetails::maxBorderColor},
    {Translatable("Background Color"), ids::TabardBackground, &TabardDetails::background,
     TabardDetails::maxBackground},
};

// The button wraps, so a step up from the highest value leads to 0. The handler keeps a plain
// pointer to the button, which stays valid because the handler is bound to that button and dies
// with it.
wxSpinButton* NewSpin(wxWindow* parent, int id, std::function<void(int value)> onSpin)
{
    auto* spin =
        new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_HORIZONTAL | wxSP_WRAP);
    spin->Bind(wxEVT_SPIN, [spin, onSpin = std::move(onSpin)](const wxSpinEvent& event) {
        RunCommand([&] { onSpin(event.GetPosition()); }, spin);
    });
    return spin;
}

// The range comes first, since a control may clamp a value to the range it has at that moment.
// Going from 0..4 to 0..9 with the value 7, the other order could leave 4.
void SetSpin(wxSpinButton& spin, int value, int highest)
{
    spin.SetRange(0, highest);
    spin.SetValue(value);
}

wxStaticText* NewHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_CENTRE_HORIZONTAL);
    heading->SetFont(heading->GetFont().Bold());
    return heading;
}

/// Closer than `Grid`, so that the pane's many rows fit a small screen. Only the column `growing`
/// takes spare width.
wxSizer* CloseRows(int columns, int growing, const std::vector<wxWindow*>& cells)
{
    constexpr int RowGap = 1;
    constexpr int ColumnGap = 6;
    // The cells fill the grid row by row: with 3 columns, cells 0 to 2 make the first row and cell
    // 3 starts the second. `growing` counts columns from 0.
    auto* grid = new wxFlexGridSizer(columns, RowGap, ColumnGap);
    grid->AddGrowableCol(growing);
    for (wxWindow* cell : cells)
        grid->Add(cell, wxSizerFlags().Expand().CentreVertical());
    return grid;
}

// Saving and loading share this, so both offer the same file type.
FileRequest EquipmentFile(const wxString& caption, const fs::path& folder)
{
    return {.caption = caption, .wildcard = _("Equipment files (*.eq)|*.eq"), .folder = folder};
}

} // namespace

// The braced list is evaluated from left to right, so the controls are created from top to bottom.
// The global pointer is set last, when the controls that other code may reach through it exist.
CharControl::CharControl(ViewerHost& viewer)
    : Pane(viewer,
           {.id = ids::CharPane,
            .windowName = "CharControl",
            .creating = "Creating Char Control...",
            .failure = "GUI Error: Failed to create a window frame for the Character Control!"}),
      character(viewer.scene()), equipmentFolder(configPath.parent_path())
{
    SetContent(Column({
        CreateFeatures(),
        NewHeading(this, _("Equipment")),
        CreateEquipment(),
        NewHeading(this, _("Tabard details")),
        CreateTabard(),
        NewButton(this, ids::CharMount, _("Choose mount"), [this] { SelectMount(); }),
    }));
    theCharControl = this;
}

// Without this the global would dangle. A second pane would overwrite it and then clear it here,
// so one pane may exist at a time.
CharControl::~CharControl()
{
    theCharControl = nullptr;
}

wxSizer* CharControl::CreateFeatures()
{
    // Room for three digits on each side. Together with wxST_NO_AUTORESIZE it keeps the row still
    // when "9 / 12" turns into "10 / 12".
    const wxSize widestValue(GetTextExtent("000 / 000").x, wxDefaultCoord);
    std::vector<wxWindow*> cells;
    for (const FeatureRow& row : FeatureRows) {
        // The handler may hold a reference to `row`, because the table has static storage and
        // outlives the pane.
        spins.push_back(
            NewSpin(this, row.id, [this, &row](int value) { OnSpin(row.value, value); }));
        spinLabels.push_back(new wxStaticText(this, wxID_ANY, "0", wxDefaultPosition, widestValue,
                                              wxST_NO_AUTORESIZE | wxALIGN_RIGHT));
        cells.insert(cells.end(), {NewLabel(this, wxGetTranslation(row.label)), spins.back(),
                                   spinLabels.back()});
    }
    return CloseRows(3, 0, cells);
}

wxSizer* CharControl::CreateEquipment()
{
    std::vector<wxWindow*> cells;
    for (const SlotRow& row : SlotRows) {
        const wxString label = wxGetTranslation(row.label);
        cells.push_back(NewButton(this, ids::CharFirstSlot + static_cast<int>(row.slot), label,
                                  [this, &row, label] { SelectItem(row.slot, label); }));
        labels.push_back(new wxStaticText(this, wxID_ANY, _("---- None ----"), wxDefaultPosition,
                                          {ItemLabelWidth, wxDefaultCoord},
                                          wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END));
        cells.push_back(labels.back());
    }
    return CloseRows(2, 1, cells);
}

// OnTabard gets the untranslated label, as it writes it to the log; the label on screen is
// translated.
wxSizer* CharControl::CreateTabard()
{
    std::vector<wxWindow*> cells;
    for (const TabardRow& row : TabardRows) {
        tabardSpins.push_back(NewSpin(
            this, row.id, [this, &row](int value) { OnTabard(row.value, value, row.label); }));
        cells.insert(cells.end(),
                     {NewLabel(this, wxGetTranslation(row.label)), tabardSpins.back()});
    }
    return CloseRows(2, 0, cells);
}

// Copies from the character to the controls and changes nothing in the character. It must run
// after each change of the details, or the ranges and labels go stale.
void CharControl::ShowDetails()
{
    for (std::size_t i = 0; i < spins.size(); ++i) {
        // A count of 5 allows the values 0 to 4, shown for instance as "2 / 4". A count of 0 with
        // the value 3 shows "3 / 3" beside a disabled button, and a negative value gives 0 as the
        // highest.
        const int value = character.cd.*FeatureRows[i].value;
        const int count = character.cd.*FeatureRows[i].count;
        // An NPC has its one variant of each feature and no choice.
        const int highest = count > 0 ? count - 1 : std::max(value, 0);
        SetSpin(*spins[i], value, highest);
        spins[i]->Enable(count > 0);
        spinLabels[i]->SetLabel(wxString::Format("%i / %i", value, highest));
    }

    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ItemRecord& item = character.itemIn(SlotRows[i].slot);
        const wxString name = item.id == 0 ? _("---- None ----") : ToWx(item.name);
        // SetLabelText shows an ampersand in a name as it is, where SetLabel would take it for a
        // mnemonic mark.
        labels[i]->SetLabelText(name);
        labels[i]->SetToolTip(item.id == 0 ? wxString() : name);
        labels[i]->SetForegroundColour(
            ItemQualityColour(item.id == 0 ? CommonQuality : item.quality));
    }

    for (std::size_t i = 0; i < tabardSpins.size(); ++i) {
        const TabardRow& row = TabardRows[i];
        // The border color's limit is asked of the current details at each call, while the other
        // limits are constants.
        SetSpin(*tabardSpins[i], character.td.*row.value,
                row.id == ids::TabardBorderColour ? character.td.highestBorderColor()
                                                  : row.highest);
    }
}

void CharControl::UpdateModel(Attachment& loaded)
{
    const Character::Skins skins = character.UpdateModel(loaded);
    // Comes before the message, so that the pane already shows the new character when the message
    // appears.
    ShowDetails();
    if (skins == Character::Skins::NoNpcSkins) {
        ShowMessage(_("Message"), _("The selected character does not have any NPC skins!\n"
                                    "Switching back to normal character skins."));
    }
}

void CharControl::UpdateNPCModel(Attachment& loaded, int extraId)
{
    character.UpdateNPCModel(loaded, extraId);
    ShowDetails();
}

void CharControl::RefreshModel()
{
    character.RefreshModel();
    ShowDetails();
}

// Hair color takes the facial color along: choosing 4 sets both to 4. The facial color's own
// button changes that one alone, so the two can differ until the hair color is next changed.
void CharControl::OnSpin(int CharDetails::*feature, int value)
{
    character.cd.*feature = value;
    if (feature == &CharDetails::hairColor)
        character.cd.facialColor = value;
    RefreshModel();
}

// A tabard needs a loaded model that is not an NPC; otherwise the details stay as they are and the
// refusal is logged. The border goes through its setter, the other parts are assigned directly.
void CharControl::OnTabard(int TabardDetails::*part, int value, std::string_view title)
{
    if (character.model() == nullptr || character.isNpc()) {
        Log("Tabard Error: Model Not Present, or can't use a tabard.");
        return;
    }
    Log("Tabard Notice: {} Change.", title);
    if (part == &TabardDetails::border)
        character.td.setBorder(value);
    else
        character.td.*part = value;
    RefreshModel();
}

void CharControl::RandomizeFeatures()
{
    character.RandomizeFeatures();
    host.UpdateControls();
}

void CharControl::SaveEquipment()
{
    // A cancelled prompt yields no file, and then neither the folder nor anything else changes.
    // The folder is remembered for both saving and loading.
    if (const auto file = AskFileToSave(EquipmentFile(_("Save equipment"), equipmentFolder))) {
        equipmentFolder = file->path.parent_path();
        character.cd.saveEquipment(file->path, character.td);
    }
}

void CharControl::LoadEquipment()
{
    if (const auto file = AskFileToOpen(EquipmentFile(_("Load equipment"), equipmentFolder))) {
        equipmentFolder = file->path.parent_path();
        character.cd.loadEquipment(file->path, character.td);
        // The file has changed only the details so far. The equipment is refreshed from them
        // before the host updates the controls that show it.
        character.RefreshEquipment();
        host.UpdateControls();
    }
}

void CharControl::ClearEquipment()
{
    character.ClearEquipment();
    host.UpdateControls();
}

} // namespace lumbrix
