#pragma once

#include "character/character.h"
#include "character/choice_list.h"
#include "panes/pane.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <optional>

class wxSpinButton;
class wxStaticText;

namespace lumbrix {

class ChoiceDialog;
struct ChoiceRequest;

/// The character pane. It shows and edits the details of `character`, and opens the lists that
/// items, NPCs and mounts are chosen from (charcontrol_choices.cpp).
class CharControl : public Pane {
public:
    explicit CharControl(ViewerHost& viewer);
    ~CharControl() override;

    // Each takes a model that the scene has just loaded.

    void UpdateModel(Attachment& loaded);
    void UpdateNPCModel(Attachment& loaded, int extraId);

    /// Brings the character's body and the controls in line with the details. Commands reach it
    /// through `ViewerHost::UpdateControls`, which tells the model pane too.
    void RefreshModel();

    void RandomizeFeatures();
    void SaveEquipment();
    void LoadEquipment();
    void ClearEquipment();

    // Each opens its list in place of the one that is open.

    void SelectItem(CharSlot slot, const wxString& caption);
    void SelectCreatureItem(CharSlot hand);
    void SelectItemSet();
    void SelectClass();
    void SelectNPCOutfit();
    void SelectMount();
    void SelectNPC();
    void SelectItemToView();

    /// Rides the model, or stands for an empty name. Nothing changes when the model does not load.
    void OnMount(const std::string& fileName);

    Character character;

private:
    using OnChoose = std::function<void(int number)>;

    wxSizer* CreateFeatures();
    wxSizer* CreateEquipment();
    wxSizer* CreateTabard();
    void ShowDetails();

    void OnSpin(int CharDetails::*feature, int value);
    void OnTabard(int TabardDetails::*part, int value, std::string_view title);

    /// A list outlives the model that it was opened for, so its choices go to the character that
    /// is shown when they are made, if any.
    OnChoose ForCharacter(OnChoose change);
    void OpenNPCList(OnChoose onChoose);
    /// Shows the dialog near the top left corner of `beside`.
    void OpenChoice(ChoiceDialog* dialog, const wxWindow& beside);

    // In the order of their tables.
    std::vector<wxSpinButton*> spins;
    std::vector<wxStaticText*> spinLabels;
    std::vector<wxSpinButton*> tabardSpins;
    std::vector<wxStaticText*> labels;

    /// Belongs to the frame.
    wxWeakRef<wxDialog> choiceDialog;
    /// Made on first use.
    std::optional<MountList> mountList;
    fs::path equipmentFolder;
};

inline CharControl* theCharControl = nullptr;

} // namespace lumbrix
