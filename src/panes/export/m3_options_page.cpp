/*
 * Lets the user edit a set of stored export settings: two scales, a texture path, and which
 * animations of the selected model are ticked and under which names. Update copies the settings
 * into the controls and rebuilds the list; OnApply copies the controls back. In between, edits
 * live in the controls and in animNames, which runs parallel to the rows of animList. The stored
 * selection is a pair of parallel lists, one of row positions and one of names, so it refers to
 * places in the list and not to animation ids.
 */
#include "panes/export/m3_options_page.h"

#include "data/settings.h"
#include "data/tables.h"
#include "panes/anim_control.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "platform/text.h"
#include "scene/labels.h"
#include "scene/model/model.h"
#include "view/wx_text.h"

#include <fmt/core.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/textctrl.h>

namespace lumbrix {
namespace {

constexpr int ScaleColumns = 6;
constexpr int NameColumns = 20;

/// The ids of Stand, Death and Run.
constexpr std::array<std::uint32_t, 3> DefaultAnimations = {0, 1, 5};

} // namespace

ModelExportOptions_M3::ModelExportOptions_M3(wxWindow* parent)
    : SettingsPage(parent, ids::ExportM3Page, "ModelExportOptions_M3")
{
    boundScale = NewTextField(this, ids::ExportM3BoundScale, {}, ScaleColumns);
    sphereScale = NewTextField(this, wxID_ANY, {}, ScaleColumns);
    texturePath = NewTextField(this, wxID_ANY, {}, NameColumns);
    animList = new wxCheckListBox(this, ids::ExportM3Anims, wxDefaultPosition, {300, 160});
    animList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // Selecting a row puts its present export name into the rename field, ready to be edited.
        // ChangeValue sets the text without sending a text event.
        if (const int entry = animList->GetSelection(); entry != wxNOT_FOUND)
            newName->ChangeValue(ToWx(animNames[entry]));
    });
    newName = NewTextField(this, ids::ExportM3NewName, {}, NameColumns);

    SetContent(Column({
        Form(this, {{_("Bound Scale"), Row({boundScale})},
                    {_("Sphere Scale"), Row({sphereScale})},
                    {_("Texture Path"), texturePath}}),
        Grow(animList),
        Form(this, {{_("Rename"), newName}}),
        Grid(3, {NewButton(this, ids::ExportM3Apply, _("Apply"), [this] { OnApply(); }),
                 NewButton(this, ids::ExportM3Reset, _("Reset"), [this] { OnReset(); }),
                 NewButton(this, ids::ExportM3Rename, _("Rename"), [this] { OnRename(); })}),
    }));
}

void ModelExportOptions_M3::Update()
{
    boundScale->ChangeValue(ToWx(fmt::format("{:.2f}", modelExportM3BoundScale)));
    sphereScale->ChangeValue(ToWx(fmt::format("{:.2f}", modelExportM3SphereScale)));
    texturePath->ChangeValue(ToWx(modelExportM3TexturePath));

    animList->Clear();
    animNames.clear();
    if (theSelectedModel && theSelectedModel->animated)
        ListAnimations();
    // The stored choices are laid over the fresh list. A stored row beyond the end of this model's
    // list is skipped: with 10 animations, a stored 12 is ignored.
    for (std::size_t i = 0; i < modelExportM3Anims.size(); ++i) {
        if (const int entry = modelExportM3Anims[i]; entry < std::ssize(animNames)) {
            Rename(entry, modelExportM3AnimNames[i]);
            animList->Check(entry);
        }
    }
}

void ModelExportOptions_M3::ListAnimations()
{
    for (int entry = 0; const ModelAnimation& anim : theSelectedModel->anims) {
        animNames.push_back(animdb.nameOf(static_cast<int>(anim.animID)));
        animList->Append(ToWx(AnimationLabel(anim.animID, entry)));
        // The default animations are ticked only while no selection is stored; otherwise Update
        // ticks the stored rows instead.
        animList->Check(entry++, modelExportM3Anims.empty() &&
                                     std::ranges::count(DefaultAnimations, anim.animID) > 0);
    }
}

void ModelExportOptions_M3::Rename(int entry, const std::string& name)
{
    animNames[entry] = name;
    // All from the first ']' on is replaced, so renaming a row twice shows the last name alone and
    // does not string the names together.
    animList->SetString(entry, animList->GetString(entry).BeforeFirst(']') + "]  :" + ToWx(name));
}

void ModelExportOptions_M3::OnApply()
{
    modelExportM3BoundScale = TypedFloat(FromWx(boundScale->GetValue()));
    modelExportM3SphereScale = TypedFloat(FromWx(sphereScale->GetValue()));
    modelExportM3TexturePath = FromWx(texturePath->GetValue());
    // Both lists are emptied and refilled together, which keeps name i belonging to row i. If no
    // row is ticked they stay empty, and the next Update ticks the defaults again.
    modelExportM3Anims.clear();
    modelExportM3AnimNames.clear();
    for (int entry = 0; entry < std::ssize(animNames); ++entry) {
        if (animList->IsChecked(entry)) {
            modelExportM3Anims.push_back(entry);
            modelExportM3AnimNames.push_back(animNames[entry]);
        }
    }
}

void ModelExportOptions_M3::OnReset()
{
    // An empty selection makes Update fall back to the defaults and the models' own names. The
    // scales and the path are not cleared: their fields return to the values last applied.
    modelExportM3Anims.clear();
    modelExportM3AnimNames.clear();
    Update();
}

void ModelExportOptions_M3::OnRename()
{
    if (const int entry = animList->GetSelection(); entry != wxNOT_FOUND)
        Rename(entry, FromWx(newName->GetValue()));
}

} // namespace lumbrix
