#pragma once

#include "character/choice_list.h"

#include <wx/dialog.h>

class wxListBox;
class wxRadioBox;

namespace lumbrix {

class Character;
class ViewerHost;

/// Puts the glow of an enchantment on the weapon in one of the character's hands.
class EnchantsDialog final : public wxDialog {
public:
    /// Hidden, and empty until it is first displayed, when the tables are open.
    EnchantsDialog(ViewerHost& viewer, Character& wielder);

    void Display();

private:
    void InitObjects();
    void OnOK();

    ViewerHost& host;
    Character& character;
    std::vector<Choice> enchants;
    wxRadioBox* handBox = nullptr;
    wxListBox* enchantList = nullptr;
};

} // namespace lumbrix
