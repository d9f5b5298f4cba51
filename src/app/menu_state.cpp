#include "app/model_viewer.h"
#include "export/export_formats.h"
#include "panes/file_control.h"
#include "panes/ids.h"
#include "scene/model/model.h"
#include "scene/scene.h"

#include <wx/menu.h>

namespace lumbrix {
namespace {

/// The entries that work on the shown character.
constexpr int CharacterCommands[] = {
    ids::SaveCharacter,   ids::EyeGlowMenu,    ids::ShowUnderwear,  ids::ShowEars,
    ids::ShowHair,        ids::ShowFacialHair, ids::ShowFeet,       ids::SheatheWeapons,
    ids::SaveEquipment,   ids::LoadEquipment,  ids::ClearEquipment, ids::LoadItemSet,
    ids::LoadStartOutfit, ids::LoadNPCOutfit,  ids::MountCharacter, ids::RandomiseCharacter,
};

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
    menus.Enable(ids::DiscoverItems, !IsFile("discoveryitems.csv"));
    menus.Enable(ids::UseModelCamera, model != nullptr && model->hasCamera);
    menus.Enable(ids::Help, false);
    for (const int id : CharacterCommands)
        menus.Enable(id, isChar());

    commands.UpdateCheckMarks(menus);
    UpdateCharacterPane();
}

} // namespace lumbrix
