// The animation pane's lists of a model's skins and of a world object's doodad sets.

#include "data/skin_search.h"
#include "panes/anim_control.h"
#include "platform/log.h"
#include "scene/labels.h"
#include "scene/model/model.h"
#include "scene/model/model_choices.h"
#include "scene/world/wmo.h"
#include "view/wx_text.h"

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace lumbrix {

// Expects the model to be selected already. With no skins found, the list stays empty and
// ShowControls() hides it.
void AnimControl::FillSkinSelector(const SkinChoices& choices)
{
    if (choices.skins.empty())
        return;

    Model& model = *theSelectedModel;
    skins.assign(choices.skins.begin(), choices.skins.end());
    std::vector<wxString> labels;
    for (const TextureGroup& skin : skins) {
        labels.push_back(ToWx(skin.tex[0]));
        std::string path = MakeSkinTexture(model.name, skin.tex[0]);
        // Logged before the path is added, so that the size is the index the path is about to get.
        Log("Info: Added {} to the TextureList[{}] via FillSkinSelector.", path,
            model.TextureList.size());
        model.TextureList.push_back(std::move(path));
    }
    skinList->Append(labels);
    // Comes after both the skins and the list are filled, because SetSkin() checks the index
    // against the one and selects it in the other.
    SetSkin(choices.pickStart());
}

// The skin list is not sorted, so the new entry lands at the same index as the new element of the
// skins. The list may have been hidden while it was empty, so the controls are shown anew.
int AnimControl::AddSkin(const TextureGroup& group)
{
    skins.push_back(group);
    const int index = skinList->Append(_("Custom"));
    SetSkin(index);
    ShowControls();
    return index;
}

void AnimControl::SetSkin(int index)
{
    if (theSelectedModel == nullptr || index < 0 || index >= std::ssize(skins))
        return;
    ApplySkin(*theSelectedModel, skins[index]);
    skinList->SetSelection(index);
}

// The pointer leads into the vector of skins, so it holds only until a skin is added or the
// selection is forgotten.
const TextureGroup* AnimControl::selectedSkin() const
{
    const int index = skinList->GetSelection();
    return index != wxNOT_FOUND ? &skins[index] : nullptr;
}

void AnimControl::UpdateWMO(WMO* wmo, int group)
{
    if (wmo == nullptr || wmo->name.empty())
        return;
    ForgetSelection();
    theSelectedWMO = wmo;
    SetFrameRange(0, IdleFrames, IdleTickSpacing);

    // Another group of the same object keeps the set that the user chose.
    if (std::exchange(wmoName, wmo->name) != wmo->name) {
        // The stored name was replaced in the very test above, so the list is refilled once for
        // each change of object.
        doodadSetList->Clear();
        doodadSetList->Append(_("(No doodads)"));
        for (const WMODoodadSet& set : wmo->doodadSets)
            doodadSetList->Append(ToWx(set.name));
        // Entry 0 is "no doodads", so the first real set is entry 1. An object without sets falls
        // back to entry 0.
        doodadSetList->SetSelection(defaultDoodads && !wmo->doodadSets.empty() ? 1 : 0);
    }
    wmo->showDefaultDoodads = defaultDoodads;
    // Runs even when the list was kept, so that the object given now takes on the set that the
    // list shows.
    OnDoodadSet();

    const std::optional<std::string> label = WorldObjectLabel(*wmo, group);
    wmoLabel->SetLabelText(label ? ToWx(*label) : _("This group has been removed from the WMO"));
    ShowControls();
}

// Entry 0 gives -1, and entry 1 gives set 0.
void AnimControl::OnDoodadSet()
{
    if (theSelectedWMO == nullptr)
        return;
    // The first entry stands for `WMO::NoDoodads`.
    theSelectedWMO->doodadSet = doodadSetList->GetSelection() - 1;
    theSelectedWMO->updateDoodadSet();
}

} // namespace lumbrix
