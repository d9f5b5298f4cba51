// The Character and Effects menus, and the other commands about items and NPCs. The entries that
// need a character are disabled without one.

#include "app/model_viewer.h"
#include "character/discoveries.h"
#include "data/tables/scene_tables.h"
#include "panes/character/charcontrol.h"
#include "panes/character/enchants_dialog.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "view/wx_text.h"

#include <wx/utils.h>

namespace lumbrix {
namespace {

// Binds the ids of the character and effects entries to the frame's character and its pane. The
// three tables pair an id with a flag, an eye glow or a method of the pane, and the functions
// below walk them, so another entry of such a kind is one more row. A toggle changes the character
// and then has its equipment and the frame's controls refreshed, while the other commands mostly
// open a box or a pane. The closures refer to the frame and the character, so both must outlive
// the `Commands`.
constexpr std::pair<int, bool CharDetails::*> ShowFlags[] = {
    {ids::ShowUnderwear, &CharDetails::showUnderwear},
    {ids::ShowEars, &CharDetails::showEars},
    {ids::ShowHair, &CharDetails::showHair},
    {ids::ShowFacialHair, &CharDetails::showFacialHair},
    {ids::ShowFeet, &CharDetails::showFeet},
};

constexpr std::pair<int, EyeGlow> EyeGlows[] = {
    {ids::EyeGlowNone, EyeGlow::None},
    {ids::EyeGlowDefault, EyeGlow::Default},
    {ids::EyeGlowDeathKnight, EyeGlow::DeathKnight},
};

constexpr std::pair<int, void (CharControl::*)()> PaneCommands[] = {
    {ids::SaveEquipment, &CharControl::SaveEquipment},
    {ids::LoadEquipment, &CharControl::LoadEquipment},
    {ids::ClearEquipment, &CharControl::ClearEquipment},
    {ids::RandomiseCharacter, &CharControl::RandomizeFeatures},
    {ids::LoadItemSet, &CharControl::SelectItemSet},
    {ids::LoadStartOutfit, &CharControl::SelectClass},
    {ids::LoadNPCOutfit, &CharControl::SelectNPCOutfit},
    {ids::MountCharacter, &CharControl::SelectMount},
    {ids::ViewNPC, &CharControl::SelectNPC},
    {ids::ViewItem, &CharControl::SelectItemToView},
};

void AddToggles(ModelViewer& frame, Commands& commands)
{
    Character& character = frame.charControl->character;
    // The toggles below keep copies of this closure. It refers to the frame and the character
    // themselves, not to locals of this function, so it stays valid after the return.
    const auto redress = [&frame, &character] {
        character.RefreshEquipment();
        frame.UpdateControls();
    };
    const auto addCheck = [&](int id, bool& flag) {
        // `flag` is a reference, so the closures refer to the character's own member and not to
        // the parameter, which is gone by the time they run.
        commands.OnCheck(
            id, [&flag] { return flag; },
            [&flag, redress](bool checked) {
                // The flag has to change first, or the refresh would still work from the old
                // value.
                flag = checked;
                redress();
            });
    };

    addCheck(ids::SheatheWeapons, character.sheatheWeapons);
    for (const auto& [id, flag] : ShowFlags)
        addCheck(id, character.cd.*flag);
    // These act as radio entries: the set function ignores its argument and stores the row's
    // value, so choosing the current glow again does not clear it. With Default set, choosing
    // DeathKnight stores DeathKnight, and from then on only that row's test is true. The closures
    // may refer to `entry` because the table is static.
    for (const auto& entry : EyeGlows) {
        commands.OnCheck(
            entry.first, [&character, &entry] { return character.cd.eyeGlow == entry.second; },
            [&character, &entry, redress](bool) {
                character.cd.eyeGlow = entry.second;
                redress();
            });
    }
}

FileRequest CharacterFile(const wxString& caption)
{
    return {.caption = caption, .wildcard = _("Character files (*.chr)|*.chr")};
}

void OnSaveCharacter(const ModelViewer& frame)
{
    if (const auto file = AskFileToSave(CharacterFile(_("Save character"))))
        frame.SaveChar(file->path);
}

void OnLoadCharacter(ModelViewer& frame)
{
    if (const auto file = AskFileToOpen(CharacterFile(_("Load character"))))
        frame.LoadChar(file->path);
}

void OnImportCharacter(ModelViewer& frame)
{
    const auto address = AskText(_("Please enter text"),
                                 _("Please paste in the URL to the character you wish to import."));
    if (!address)
        return;
    // The cursor shows that the program is busy until this function returns, as the download holds
    // up the interface. It is made after the prompt, which keeps the normal cursor.
    const wxBusyCursor waiting;
    frame.ImportArmory(FromWx(*address));
}

// Does nothing when there is no model or when the model has no attachment point at that palm,
// since the item would have nowhere to hang. `hand` and `palm` must name the same side.
void OnCreatureHand(ModelViewer& frame, CharSlot hand, AttachmentPoint palm)
{
    const Model* model = frame.charControl->character.model();
    if (model != nullptr && model->attachment(palm) != nullptr)
        frame.charControl->SelectCreatureItem(hand);
}

void OnSpellEffects()
{
    std::vector<wxString> names;
    names.reserve(spellEffectNames.size());
    for (const std::string& name : spellEffectNames)
        names.push_back(ToWx(name));
    AskChoice(_("Select a Spell Effect"), _("Choose"), names);
}

void AddEffects(ModelViewer& frame, Commands& commands)
{
    commands.On(ids::ApplyEnchants, [&frame] {
        if (frame.isChar())
            frame.enchants->Display();
    });
    commands.On(ids::SpellEffects, OnSpellEffects);
    commands.On(ids::ArrowsTest, [&frame] {
        // Tested when the command runs, because the attachment may come and go with the model.
        if (frame.charControl->character.charAtt() != nullptr)
            frame.OpenPane("Arrows");
    });
    commands.On(ids::CreatureRightHand, [&frame] {
        OnCreatureHand(frame, CharSlot::RightHand, AttachmentPoint::RightPalm);
    });
    commands.On(ids::CreatureLeftHand,
                [&frame] { OnCreatureHand(frame, CharSlot::LeftHand, AttachmentPoint::LeftPalm); });
}

} // namespace

void AddCharacterCommands(ModelViewer& frame, Commands& commands)
{
    AddToggles(frame, commands);
    AddEffects(frame, commands);
    // The value of the pointer `charControl` is stored here, so the pane must exist before this
    // call and must not be replaced later.
    for (const auto& [id, action] : PaneCommands)
        commands.On(id, std::bind_front(action, frame.charControl));

    commands.On(ids::SaveCharacter, [&frame] { OnSaveCharacter(frame); });
    commands.On(ids::LoadCharacter, [&frame] { OnLoadCharacter(frame); });
    commands.On(ids::ImportCharacter, [&frame] { OnImportCharacter(frame); });

    commands.On(ids::DiscoverItems, DiscoverItems);
    commands.On(ids::DiscoverNPCs, [&frame] {
        DiscoverNPCs();
        // Set last, so that it stays unset if the discovery throws.
        frame.npcsDiscovered = true;
    });
}

} // namespace lumbrix
