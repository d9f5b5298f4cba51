#pragma once

#include "panes/pane.h"
#include "platform/signal.h"

#include <array>
#include <vector>

class wxCheckBox;
class wxCheckListBox;
class wxComboBox;
class wxSlider;
class wxTextCtrl;

namespace lumbrix {

class AnimControl;
class Attachment;
class Model;

/// The model pane: lists the models of the scene and edits how one of them is drawn.
class ModelControl : public Pane {
public:
    explicit ModelControl(ViewerHost& viewer);

    /// Edits the node's model from now on; none, when the node holds none.
    void UpdateModel(Attachment* node);
    /// Lists the models at and below `root`. The edited one stays; with none, the first is taken.
    void RefreshModel(Attachment* root);

    /// Fills the controls from the model.
    void Update() override;
    void Open() override { Update(); }

    /// Follows the model that the user picks in the list.
    AnimControl* animControl = nullptr;

private:
    wxSizer* CreateDrawFlags();
    wxSizer* CreatePositionFields();

    /// Null when none is edited.
    Model* model() const;
    void OnNodeDropped(const Attachment& node);
    void ListModels();
    /// The geosets and the draw flags, which change with the view.
    void ShowViewSettings();
    /// While a world object, a map tile or nothing is shown, no setting of a model applies.
    void ShowNoModel();
    void EnableSettings(bool enable);

    void OnModelChosen(int position);
    void OnViewChosen(int view);
    void OnList();

    /// The nodes of `modelList`'s entries.
    std::vector<Attachment*> attachments;
    Attachment* attachment = nullptr;

    wxComboBox* modelList = nullptr;
    wxComboBox* viewList = nullptr;
    wxSlider* alphaSlider = nullptr;
    wxSlider* scaleSlider = nullptr;
    std::vector<wxCheckBox*> drawFlagBoxes;
    wxCheckListBox* geosetList = nullptr;
    std::array<wxTextCtrl*, 3> positionFields{};

    Subscription nodeDrops;
};

} // namespace lumbrix
