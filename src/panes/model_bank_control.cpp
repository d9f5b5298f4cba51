/*
 * Stores what the view shows as named entries and brings a chosen one back later. The bank's
 * entries are the data and the list box mirrors them row for row, so a change to the entries has
 * to be followed by RefreshList. AddModel gathers the state from the scene, the character pane and
 * the animation pane, and LoadModel hands it back to them in the order model, mount, placement,
 * looks. Edits stay in memory until the destructor saves them.
 */
#include "panes/model_bank_control.h"

#include "panes/anim_control.h"
#include "panes/character/charcontrol.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace lumbrix {
namespace {

constexpr int NameColumns = 12;

/// The names of a skin that the model has a use for, each in its place.
std::vector<std::string> UsedNames(const TextureGroup& skin, const Model& model)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < skin.tex.size(); ++i) {
        if (!skin.tex[i].empty() &&
            model.useReplaceTextures[static_cast<TextureType>(skin.base + i)]) {
            // Pads the gap with empty names so that a name keeps its index: if slot 2 alone is of
            // use, the result is {"", "", name}. The size never exceeds i here, so the resize
            // drops nothing.
            names.resize(i);
            names.push_back(skin.tex[i]);
        }
    }
    return names;
}

TextureGroup SkinOf(const std::vector<std::string>& names, const Model& model)
{
    // The file does not say whose skin it is, but the model's textures do.
    const bool isItem = model.useReplaceTextures[TextureType::Cape] &&
                        !model.useReplaceTextures[TextureType::CreatureSkin1];
    decltype(TextureGroup::tex) tex;
    // The stored list ends at its last used slot and may be shorter than the array; the slots past
    // it stay empty.
    std::copy_n(names.begin(), std::min(names.size(), tex.size()), tex.begin());
    return TextureGroup::Of(isItem ? TextureGroup::ItemBase : TextureGroup::CreatureBase, tex);
}

} // namespace

ModelBankControl::ModelBankControl(ViewerHost& viewer)
    : Pane(viewer, {ids::BankPane, "ModelBankControlFrame", "Creating Model Bank Control...",
                    "GUI Error: Failed to create a window for our ModelBankControl."}),
      bank("modelbank.dat")
{
    nameField = NewTextField(this, ids::BankName, {}, NameColumns);
    list = new wxListBox(this, ids::BankList, wxDefaultPosition, {190, 250}, {},
                         wxLB_SINGLE | wxLB_ALWAYS_SB);
    SetContent(Column({
        Form(this, {{_("Name:"), nameField}}),
        Grow(Row({Grow(list),
                  Column({NewButton(this, ids::BankAdd, _("Add"), [this] { AddModel(); }),
                          NewButton(this, ids::BankRemove, _("Remove"), [this] { RemoveModel(); }),
                          NewButton(this, ids::BankDisplay, wxGETTEXT_IN_CONTEXT("verb", "Display"),
                                    [this] { LoadModel(); })})})),
    }));
    RefreshList();
}

ModelBankControl::~ModelBankControl()
{
    // SaveList rethrows, and an exception that left a destructor would end the program. RunCommand
    // turns it into a message instead.
    RunCommand([this] { SaveList(); });
}

void ModelBankControl::AddModel()
{
    const Model* const shown = host.scene().model();
    if (!shown || nameField->IsEmpty())
        return;

    // A mount is shown in the rider's place, but the rider is what was dressed.
    const Character& figure = theCharControl->character;
    const Model* const mount = figure.mount();
    const Model* const model = mount ? figure.model() : shown;
    // With a mount, the name and type come from the rider but the placement from the mount, since
    // LoadModel applies the placement to whatever the scene shows once the mount is back.
    ModelBankEntry entry{FromWx(nameField->GetValue()), model->name, model->modelType, shown->pos,
                         shown->rot};
    if (mount)
        entry.mount = mount->name;
    const TextureGroup* const skin = theAnimControl->selectedSkin();
    if (entry.modelType == ModelType::Plain && skin)
        entry.textures = UsedNames(*skin, *model);
    else if (entry.modelType == ModelType::Character)
        entry.details = theCharControl->character.cd;

    bank.entries.push_back(std::move(entry));
    nameField->Clear();
    RefreshList();
}

void ModelBankControl::RemoveModel()
{
    if (const int row = list->GetSelection(); row != wxNOT_FOUND) {
        // The row is the entry's index, so two presets of the same name remain distinct.
        bank.entries.erase(bank.entries.begin() + row);
        RefreshList();
    }
}

void ModelBankControl::LoadModel()
{
    const int row = list->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    // A copy, so the preset stays intact even if the entries change while the model loads.
    const ModelBankEntry entry = bank.entries[row];
    if (!host.LoadModel(entry.fileName))
        return;
    if (!entry.mount.empty())
        theCharControl->OnMount(entry.mount);

    // Fetched after OnMount, because mounting changes which model the scene shows.
    Model& model = *host.scene().model();
    model.pos = entry.pos;
    model.rot = entry.rot;
    if (entry.modelType == ModelType::Character) {
        // The stored details must be in place before the equipment is refreshed from them, and the
        // controls are updated last so that they show the result.
        entry.restore(theCharControl->character.cd);
        theCharControl->character.RefreshEquipment();
        host.UpdateControls();
    } else if (entry.modelType == ModelType::Plain && !entry.textures.empty()) {
        theAnimControl->AddSkin(SkinOf(entry.textures, model));
    }
}

void ModelBankControl::RefreshList()
{
    list->Clear();
    for (const ModelBankEntry& entry : bank.entries)
        list->Append(ToWx(entry.name));
}

void ModelBankControl::SaveList()
{
    try {
        bank.save();
    } catch (const FileError&) {
        Log("Error: Was unable to save the ModelBank data to the HDD.");
        throw;
    }
}

} // namespace lumbrix
