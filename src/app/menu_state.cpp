#include "app/model_viewer.h"
#include "data/item_list.h"
#include "export/export_formats.h"
#include "panes/character/charcontrol.h"
#include "panes/file_control.h"
#include "panes/ids.h"
#include "scene/model/model.h"
#include "scene/scene.h"

#include <wx/menu.h>

namespace lumbrix {
namespace {

/// The entries that work on the shown character.
constexpr int CharacterCommands[] = {
    ids::EyeGlowMenu,    ids::ShowUnderwear,   ids::ShowEars,       ids::ShowHair,
    ids::ShowFacialHair, ids::ShowFeet,        ids::SheatheWeapons, ids::ClearEquipment,
    ids::LoadItemSet,    ids::LoadStartOutfit, ids::LoadNPCOutfit,  ids::MountCharacter,
};

/// Those that an NPC cannot take: its features are fixed, and what it wears has no item ids.
constexpr int PlayerCommands[] = {ids::SaveCharacter, ids::SaveEquipment, ids::LoadEquipment,
                                  ids::RandomiseCharacter};

void EnableExports(wxMenuBar& menus, const Scene& scene)
{
    const bool isModel = scene.model() != nullptr;
    const bool isWMO = scene.wmo() != nullptr;
    const bool isADT = scene.adt() != nullptr;

    menus.Enable(ids::ExportModel, isModel || isWMO || isADT);
    menus.Enable(ids::InitialPoseOnly, isModel);
    for (const ExportFormat& format : ExportFormatTable)
        menus.Enable(format.menuId, (isModel && format.canM2) || (isWMO && format.canWMO) ||
                                        (isADT && format.canADT));
}

} // namespace

void ModelViewer::UpdateInterface()
{
    wxMenuBar& menus = *GetMenuBar();
    const Model* model = scene().model();

    EnableExports(menus, scene());
    menus.Enable(ids::SaveFile, !fileControl->selectedFile().empty());
    menus.Enable(ids::DiscoverItems, !IsFile(DiscoveryItemsFile));
    menus.Enable(ids::DiscoverNPCs, !npcsDiscovered);
    menus.Enable(ids::UseModelCamera, model != nullptr && model->hasCamera);
    menus.Enable(ids::Help, false);
    for (const int id : CharacterCommands)
        menus.Enable(id, isChar());
    for (const int id : PlayerCommands)
        menus.Enable(id, isChar() && !charControl->character.isNpc());

    commands.UpdateCheckMarks(menus);
    // Only a new character opens the pane; one that the user has closed stays closed.
    if (!isChar())
        UpdateCharacterPane();
}

} // namespace lumbrix
