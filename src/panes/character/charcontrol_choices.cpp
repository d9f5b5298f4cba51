/*
 * Opens the lists from which items, sets, classes, NPCs and mounts are chosen, and applies each
 * choice while its list stays open. A Select method joins a list and a callback into a request,
 * and OpenChoice shows the resulting dialog in place of the former one. Callbacks that need a
 * character model are wrapped by ForCharacter; the lists for viewing an NPC or an item hand the
 * choice to the host, which loads it.
 */
#include "data/item_list.h"
#include "data/npc_list.h"
#include "panes/anim_control.h"
#include "panes/character/charcontrol.h"
#include "panes/character/choice_dialog.h"
#include "scene/model/model.h"
#include "view/model_canvas.h"

namespace lumbrix {
namespace {

constexpr int DialogOffsetX = 4;
constexpr int DialogOffsetY = 64;

} // namespace

// `dialog` must be new and not null. The weak reference is null once the frame has destroyed the
// former dialog, and deleting null does nothing. A choice callback must not call this directly, as
// it would delete the dialog whose event is still being handled.
void CharControl::OpenChoice(ChoiceDialog* dialog, const wxWindow& beside)
{
    delete choiceDialog.get();
    choiceDialog = dialog;
    // With `beside` at (100, 50) on the screen, the dialog lands at (104, 114).
    dialog->Move(beside.GetScreenPosition() + wxPoint(DialogOffsetX, DialogOffsetY));
    dialog->Show();
}

// The model is tested when the choice is made, not when the list is opened. With no model, or one
// that is not a character, the choice is dropped silently; otherwise the controls are updated
// after the change.
CharControl::OnChoose CharControl::ForCharacter(OnChoose change)
{
    return [this, change = std::move(change)](int number) {
        if (character.model() == nullptr || !character.model()->isChar)
            return;
        change(number);
        host.UpdateControls();
    };
}

void CharControl::SelectItem(CharSlot slot, const wxString& caption)
{
    const auto equip = [this, slot](int itemId) { character.Equip(slot, itemId); };
    ChoiceDialog* dialog = NewFilteredDialog(
        &host.window(), {_("Choose an item"), caption, SlotItemChoices(slot), ForCharacter(equip)});
    OpenChoice(dialog, host.window());
    // Marks the item that the slot holds now. This reports nothing, so opening the list does not
    // equip the item again.
    dialog->SelectNumber(character.itemIn(slot).id);
}

// Does without ForCharacter, which would turn away a model that is not a character, and so
// refreshes the pane's controls itself.
void CharControl::SelectCreatureItem(CharSlot hand)
{
    const auto equip = [this, hand](int itemId) {
        character.Equip(hand, itemId);
        ShowDetails();
    };
    OpenChoice(NewFilteredDialog(&host.window(), {_("Choose an item"), _("Select a Weapon"),
                                                  SlotItemChoices(hand), equip}),
               host.view());
}

void CharControl::SelectItemSet()
{
    const auto wear = [this](int setId) { character.WearItemSet(setId); };
    OpenChoice(NewFilteredDialog(&host.window(), {_("Choose an item set"), _("Item sets"),
                                                  ItemSetChoices(), ForCharacter(wear)}),
               host.window());
}

void CharControl::SelectClass()
{
    // The classes are listed for the race and gender at the time of opening; the list does not
    // follow a later change of either.
    const auto wear = [this](int outfitId) { character.WearStartOutfit(outfitId); };
    OpenChoice(
        new ChoiceDialog(&host.window(), {_("Choose a class"), _("Classes"),
                                          ClassChoices(character.cd.race, character.cd.gender),
                                          ForCharacter(wear)}),
        host.window());
}

void CharControl::OpenNPCList(OnChoose onChoose)
{
    OpenChoice(NewFilteredDialog(&host.window(), {_("Select an NPC"), _("NPC Models"), NpcChoices(),
                                                  std::move(onChoose)}),
               host.window());
}

void CharControl::SelectNPCOutfit()
{
    OpenNPCList(ForCharacter([this](int npcId) { character.WearNpcOutfit(npcId); }));
}

void CharControl::SelectNPC()
{
    // Not wrapped in ForCharacter, so an NPC can be loaded when no character is shown.
    OpenNPCList([this](int npcId) { host.LoadNPC(npcdb.getByNPCID(npcId).model); });
}

void CharControl::SelectItemToView()
{
    const auto view = [this](int itemId) { host.LoadItem(items.getByID(itemId).model); };
    OpenChoice(NewFilteredDialog(&host.window(),
                                 {_("Choose an item"), _("Item"), ViewableItemChoices(), view}),
               host.window());
}

void CharControl::SelectMount()
{
    if (!mountList)
        mountList.emplace();
    // The entry's number is an index into `files`. The mount list is kept between openings, so the
    // numbers in an open dialog still fit it.
    const auto mount = [this](int number) { OnMount(mountList->files[number]); };
    auto* dialog = new CategoryChoiceDialog(&host.window(), {_("Choose a mount"), _("Creatures"),
                                                             mountList->list, ForCharacter(mount)});
    dialog->ShowOnlyCategory(MountList::KnownRidable);
    OpenChoice(dialog, host.window());
}

void CharControl::OnMount(const std::string& fileName)
{
    if (fileName.empty())
        character.Dismount();
    else if (!character.Mount(fileName))
        return;
    // A mount that failed to load has returned by now, so the animation pane and the interface
    // hear only of a change that took place.
    theAnimControl->UpdateModel(host.scene().model());
    host.UpdateInterface();
}

} // namespace lumbrix
