/*
 * Keeps a list of the scene nodes that hold a model and lets the user change how one of them, the
 * edited node, is drawn. RefreshModel collects the nodes, UpdateModel or a pick in the list
 * selects one, and Update copies its state into the controls; the control callbacks write the
 * other way, straight into the model or node. The list box and the node vector share their
 * positions, so both must change together. The node pointers are not owned: OnNodeDropped removes
 * a node from both and forgets it if it was the edited one.
 */
#include "panes/model_control.h"

#include "panes/anim_control.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "platform/archive_name.h"
#include "scene/labels.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "view/wx_text.h"

#include <fmt/core.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace lumbrix {
namespace {

/// The sliders count hundredths.
constexpr int Whole = 100;
// The callbacks divide by a float Whole, so a slider at 50 gives 0.5; integer division would give
// 0 for anything below 100.
constexpr SliderRange AlphaRange{.min = 0, .max = Whole, .value = Whole};
// In hundredths this allows a scale from 0.1 to 3.0.
constexpr SliderRange ScaleRange{.min = 10, .max = 300, .value = Whole};

/// A view file's name has two digits, whatever count the model file claims.
constexpr std::uint32_t MostViews = 100;
// The root counts as the first level, so nodes up to three steps below it are listed.
constexpr int ListedLevels = 4;
constexpr int PositionColumns = 10;
const wxSize GeosetListSize(150, 120);

// Ties a check box to the model member it switches. The boxes are created in table order, and
// ShowViewSettings relies on a box and its row having the same index.
struct DrawFlag {
    int id;
    const char* label;
    bool Model::*flag;
};

/// Row by row, in two columns.
constexpr DrawFlag DrawFlags[] = {
    {ids::ModelBones, Translatable("Bones"), &Model::showBones},
    {ids::ModelWireframe, Translatable("Wireframe"), &Model::showWireframe},
    {ids::ModelBounds, Translatable("Bounds"), &Model::showBounds},
    {ids::ModelTexture, Translatable("Texture"), &Model::showTexture},
    {ids::ModelRender, Translatable("Render"), &Model::showModel},
    {ids::ModelParticles, Translatable("Particles"), &Model::showParticles},
};

// Adds a parent before its children, so the root comes first if it has a model. A node without a
// model is not listed, but its children are still searched.
void CollectModelNodes(Attachment& node, int levels, std::vector<Attachment*>& found)
{
    if (node.model() != nullptr)
        found.push_back(&node);
    if (levels > 1) {
        for (const auto& child : node.children())
            CollectModelNodes(*child, levels - 1, found);
    }
}

// Label i stands for view i, counted from zero, which is what setLOD receives. A count of 4 gives
// "1 (Worst)", "2", "3" and "4 (Best)"; a count of 0 still gives one entry, so there is something
// to select.
std::vector<wxString> ViewLabels(int count)
{
    if (count <= 1)
        return {_("1 (Only View)")};
    std::vector<wxString> labels{_("1 (Worst)")};
    for (int view = 2; view < count; ++view)
        labels.push_back(wxString::Format("%i", view));
    labels.push_back(wxString::Format(_("%i (Best)"), count));
    return labels;
}

} // namespace

// The subscription is the last member, so it is set up after the node list and pointers that its
// callback uses, and destroyed before them. The slider and check box callbacks look the edited
// node up when they run and do nothing without one.
ModelControl::ModelControl(ViewerHost& viewer)
    : Pane(viewer, {.id = ids::ModelPane,
                    .windowName = "ModelControlFrame",
                    .creating = "Creating Model Control...",
                    .failure = "GUI Error: Failed to create a window for our ModelControl!"}),
      nodeDrops(host.scene().nodeDropped.subscribe(
          [this](const Attachment& node) { OnNodeDropped(node); }))
{
    modelList = NewComboBox(this, ids::ModelList, [this](int entry) { OnModelChosen(entry); });
    viewList = NewComboBox(this, ids::ModelViewList, [this](int view) { OnViewChosen(view); });
    viewList->SetName("LOD");

    alphaSlider = NewSlider(this, ids::ModelAlpha, AlphaRange, [this](int value) {
        if (model() != nullptr)
            model()->alpha = value / float{Whole};
    });
    scaleSlider = NewSlider(this, ids::ModelScale, ScaleRange, [this](int value) {
        if (attachment != nullptr)
            attachment->scale = value / float{Whole};
    });
    wxSizer* drawFlags = CreateDrawFlags();

    geosetList = new wxCheckListBox(this, ids::ModelGeosets, wxDefaultPosition, GeosetListSize);
    geosetList->SetName("GeosetsList");
    geosetList->Bind(wxEVT_CHECKLISTBOX, [this](const wxCommandEvent&) { OnList(); });

    SetContent(Column({
        modelList,
        Form(this, {{_("View"), viewList}, {_("Alpha"), alphaSlider}, {_("Scale"), scaleSlider}}),
        drawFlags,
        NewLabel(this, _("Show Geosets")),
        Grow(geosetList),
        CreatePositionFields(),
    }));
    // Has to come last, since it touches the controls created above.
    ShowNoModel();
}

wxSizer* ModelControl::CreateDrawFlags()
{
    for (const DrawFlag& entry : DrawFlags) {
        drawFlagBoxes.push_back(NewCheckBox(this, entry.id, wxGetTranslation(entry.label), false,
                                            [this, flag = entry.flag](bool checked) {
                                                if (model() != nullptr)
                                                    model()->*flag = checked;
                                            }));
    }
    return Grid(2, {drawFlagBoxes.begin(), drawFlagBoxes.end()});
}

wxSizer* ModelControl::CreatePositionFields()
{
    std::vector<FormRow> rows;
    for (int axis = 0; axis < std::ssize(positionFields); ++axis) {
        // Needs the three ids from ModelX on to be consecutive, in the order X, Y, Z.
        positionFields[axis] = NewTextField(this, ids::ModelX + axis, "0.0", PositionColumns);
        positionFields[axis]->SetEditable(false);
        rows.push_back({wxString("XYZ"[axis]), positionFields[axis]});
    }
    return Form(this, rows);
}

Model* ModelControl::model() const
{
    return attachment != nullptr ? attachment->model() : nullptr;
}

// A null node leaves the current choice alone, whereas a node without a model clears it. The list
// is rebuilt first so that its selection matches the new node before the settings are filled in.
void ModelControl::UpdateModel(Attachment* node)
{
    if (node == nullptr)
        return;
    attachment = node->model() != nullptr ? node : nullptr;
    ListModels();
    Update();
}

void ModelControl::RefreshModel(Attachment* root)
{
    attachments.clear();
    if (root != nullptr)
        CollectModelNodes(*root, ListedLevels, attachments);
    ListModels();
    // An edited node is kept through a refresh. Without one, the first node found is taken, and an
    // empty list leaves nothing to take.
    if (attachment != nullptr || attachments.empty())
        return;

    UpdateModel(attachments.front());
    // The edited model was dropped, and the animation pane may have lost it too.
    if (theSelectedModel == nullptr && animControl != nullptr)
        animControl->UpdateModel(model());
}

void ModelControl::Update()
{
    if (model() == nullptr)
        return ShowNoModel();
    const Model& shown = *model();
    EnableSettings(true);

    // The count is limited while still unsigned, so a claim of 4000000000 becomes 100 rather than
    // a negative int.
    viewList->Set(ViewLabels(static_cast<int>(std::min(shown.header.nViews, MostViews))));
    viewList->SetSelection(0);
    ShowViewSettings();

    alphaSlider->SetValue(static_cast<int>(shown.alpha * Whole));
    scaleSlider->SetValue(ScaleRange.value);
    // The position fields are read-only displays. ChangeValue sends no text event, and the format
    // gives six decimals, so 1.5 reads "1.500000".
    const float position[] = {shown.pos.x, shown.pos.y, shown.pos.z};
    for (std::size_t axis = 0; axis < positionFields.size(); ++axis)
        positionFields[axis]->ChangeValue(fmt::format("{:f}", position[axis]));
}

void ModelControl::OnNodeDropped(const Attachment& node)
{
    // The address alone identifies the node. Its index serves to delete the row as well, so it
    // must be taken before the vector changes.
    if (const auto entry = std::ranges::find(attachments, &node); entry != attachments.end()) {
        modelList->Delete(entry - attachments.begin());
        attachments.erase(entry);
    }
    if (attachment == &node) {
        // Cleared before the controls are reset and the list is rebuilt, so that neither can reach
        // the dropped node through it.
        attachment = nullptr;
        ShowNoModel();
        // The list's field would still name the dropped model.
        ListModels();
    }
}

void ModelControl::ShowNoModel()
{
    viewList->Clear();
    geosetList->Clear();
    for (wxCheckBox* box : drawFlagBoxes)
        box->SetValue(false);
    alphaSlider->SetValue(AlphaRange.value);
    scaleSlider->SetValue(ScaleRange.value);
    for (wxTextCtrl* field : positionFields)
        field->ChangeValue({});
    EnableSettings(false);
}

// The model list is left out on purpose of this set: with no model edited, the user must still be
// able to pick one.
void ModelControl::EnableSettings(bool enable)
{
    std::vector<wxWindow*> settings{viewList, alphaSlider, scaleSlider, geosetList};
    settings.insert(settings.end(), drawFlagBoxes.begin(), drawFlagBoxes.end());
    settings.insert(settings.end(), positionFields.begin(), positionFields.end());
    for (wxWindow* control : settings)
        control->Enable(enable);
}

// Reads the model's name through each listed node, so a node must hold a model to be in the
// vector. Selection goes by node and not by text, because two nodes may show the same file name.
void ModelControl::ListModels()
{
    modelList->Clear();
    for (const Attachment* node : attachments) {
        const int entry = modelList->Append(ToWx(FileNameOf(node->model()->name)));
        if (node == attachment)
            modelList->SetSelection(entry);
    }
}

// Requires an edited model, which both callers check first. It relies on showGeosets having an
// entry for each geoset, at the same index.
void ModelControl::ShowViewSettings()
{
    const Model& shown = *model();
    std::vector<wxString> labels;
    labels.reserve(shown.geosets.size());
    for (int i = 0; i < std::ssize(shown.geosets); ++i)
        labels.push_back(ToWx(GeosetLabel(shown.geosets[i].id, i, Translate)));
    geosetList->Set(labels);
    for (std::size_t i = 0; i < labels.size(); ++i)
        geosetList->Check(i, shown.showGeosets[i]);

    for (std::size_t i = 0; i < drawFlagBoxes.size(); ++i)
        drawFlagBoxes[i]->SetValue(shown.*DrawFlags[i].flag);
}

void ModelControl::OnModelChosen(int position)
{
    // Also turns away -1, the position that stands for no selection.
    if (position < 0 || position >= std::ssize(attachments))
        return;
    attachment = attachments[position];
    Update();
    if (animControl != nullptr)
        animControl->UpdateModel(model());
}

void ModelControl::OnViewChosen(int view)
{
    if (model() == nullptr)
        return;
    model()->setLOD(view);
    // Choosing a view makes a hidden model visible again, and the refresh below then ticks its
    // Render box.
    model()->showModel = true;
    ShowViewSettings();
}

void ModelControl::OnList()
{
    if (model() == nullptr)
        return;
    // Copies the state of the whole list, which is simpler than finding the changed row; the rows
    // were filled from this model's geosets in the same order.
    for (unsigned i = 0; i < geosetList->GetCount(); ++i)
        model()->showGeosets[i] = geosetList->IsChecked(i);
}

} // namespace lumbrix
