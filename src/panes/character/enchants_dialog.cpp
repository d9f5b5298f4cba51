/*
 * Lets the user pick a hand and an enchantment and applies them to the character on "OK". Display
 * builds the controls at its first call and later shows the same ones again, with their last
 * selection. The rows of the list box run parallel to `enchants` and the radio buttons to `Hands`,
 * so an index from either control leads straight to its value.
 */
#include "panes/character/enchants_dialog.h"

#include "character/character.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/viewer_host.h"
#include "platform/text.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace lumbrix {
namespace {

constexpr int LeastWidth = 260;
constexpr int LeastHeight = 350;
constexpr int LeastListSize = 160;

/// In the order of the radio buttons.
constexpr CharSlot Hands[] = {CharSlot::RightHand, CharSlot::LeftHand};

} // namespace

EnchantsDialog::EnchantsDialog(ViewerHost& viewer, Character& wielder)
    : wxDialog(&viewer.window(), wxID_ANY, _("Weapon Enchants")), host(viewer), character(wielder)
{
}

void EnchantsDialog::Display()
{
    // The list box pointer doubles as the mark that the controls were built.
    if (enchantList == nullptr)
        InitObjects();
    CentreOnParent();
    Show();
}

void EnchantsDialog::InitObjects()
{
    MakeCompact(*this);
    const std::array<wxString, 2> hands{_("Right Hand"), _("Left Hand")};
    handBox = new wxRadioBox(this, wxID_ANY, _("Apply effects to:"), wxDefaultPosition,
                             wxDefaultSize, hands.size(), hands.data(), 1, wxRA_SPECIFY_COLS);

    enchants = EnchantChoices().choices;
    enchantList = new wxListBox(this, wxID_ANY, wxDefaultPosition, {LeastListSize, LeastListSize});
    // Each entry must be appended, in order, or OnOK would look up the wrong enchantment.
    for (const Choice& enchant : enchants)
        enchantList->Append(enchant.number == 0 ? _("None") : ToWx(enchant.name));

    wxSizer* buttons =
        Grid(2, {NewButton(this, ids::EnchantOK, _("OK"), [this] { OnOK(); }),
                 NewButton(this, ids::EnchantCancel, _("Cancel"), [this] { Hide(); })});
    // Makes the Escape key act as this button, whose id is not the standard wxID_CANCEL.
    SetEscapeId(ids::EnchantCancel);

    wxSizer* whole = WithMargin(
        Column({handBox, NewLabel(this, _("Enchantments:")), Grow(enchantList), buttons}));
    whole->SetMinSize(LeastWidth, LeastHeight);
    SetSizerAndFit(whole);
}

// With nothing selected the dialog just closes. When Enchant fails it stays open and the controls
// are not updated, so the user can pick again.
void EnchantsDialog::OnOK()
{
    if (const int index = enchantList->GetSelection(); index != wxNOT_FOUND) {
        const CharSlot hand = Hands[handBox->GetSelection()];
        // Compares the name from the table and not the translated label, so it works in any
        // language.
        if (EqualsNoCase(enchants[index].name, "None"))
            character.Disenchant(hand);
        else if (!character.Enchant(hand, enchants[index].number))
            return;
        host.UpdateControls();
    }
    Hide();
}

} // namespace lumbrix
