/*
 * Puts a model into the scene by file name, item display or creature display, and tells the panes
 * about it. The ways in all lead to `ShowModel`, or to `ShowNothing` when a display id is not
 * found, and both end by updating the interface. `ShowModel` settles the model's type first, and
 * the type decides how the character pane takes the model in.
 */
#include "app/model_viewer.h"
#include "data/displays.h"
#include "panes/anim_control.h"
#include "panes/character/charcontrol.h"
#include "panes/model_control.h"
#include "platform/log.h"
#include "platform/scope_exit.h"
#include "scene/model/model.h"
#include "scene/scene.h"

#include <algorithm>

namespace lumbrix {
namespace {

// Compares the start of the path, with case: "Character\Orc.m2" passes, "character\Orc.m2" does
// not.
bool IsCharacterModel(std::string_view fileName)
{
    return fileName.starts_with("Char") || fileName.starts_with("Alternate\\Char");
}

} // namespace

bool ModelViewer::LoadModel(const std::string& fileName)
{
    // Leaves the scene as it is, unlike an unknown display id, which clears it.
    if (fileName.empty())
        return false;
    return ShowModel(fileName,
                     IsCharacterModel(fileName) ? ModelType::Character : ModelType::Plain);
}

bool ModelViewer::LoadItem(int displayId)
{
    const std::optional<std::string> fileName = FindItemModel(displayId);
    if (!fileName) {
        ShowNothing();
        return false;
    }
    return LoadModel(*fileName);
}

bool ModelViewer::LoadNPC(int displayId)
{
    const std::optional<CreatureDisplay> creature = FindCreatureDisplay(displayId);
    if (!creature) {
        ShowNothing();
        return false;
    }
    // An `extraId` other than 0 makes the creature an NPC, whose look the character pane builds
    // from that id. The others load by file name and may then get a skin.
    if (creature->extraId != 0)
        return ShowModel(creature->modelName, ModelType::Npc, creature->extraId);

    if (!LoadModel(creature->modelName))
        return false;
    // `LoadModel` judges by the path and may have made this a `Character`. Only the type is set
    // back here; `isChar` keeps its value.
    scene().model()->modelType = ModelType::Plain;
    if (creature->skin)
        animControl->AddSkin(*creature->skin);
    return true;
}

void ModelViewer::UpdateControls()
{
    if (scene().model() == nullptr)
        return;
    charControl->RefreshModel();
    modelControl->RefreshModel(&scene().root);
}

// Looks only at the nodes directly below the root, not at what is attached to them.
bool ModelViewer::isChar()
{
    return std::ranges::any_of(scene().root.children(), [](const auto& node) {
        return node->model() != nullptr && node->model()->isChar;
    });
}

void ModelViewer::ShowNothing()
{
    scene().Clear();
    UpdateInterface();
}

bool ModelViewer::ShowModel(const std::string& fileName, ModelType type, int npcExtraId)
{
    // Runs on each way out, so the interface is also updated when loading fails.
    const ScopeExit updateInterface([this] { UpdateInterface(); });
    Attachment* node = scene().LoadModel(fileName);
    if (node == nullptr) {
        Log("Error: Failed to load the model - {}", fileName);
        return false;
    }

    Model& model = *node->model();
    model.modelType = type;
    model.isChar = type != ModelType::Plain;
    // Only ever switches the camera off; a model that has one leaves the setting alone.
    if (!model.hasCamera)
        scene().useCamera = false;

    if (type == ModelType::Character)
        charControl->UpdateModel(*node);
    else if (type == ModelType::Npc)
        charControl->UpdateNPCModel(*node, npcExtraId);
    else
        charControl->character.UpdateCreature(*node);
    modelControl->UpdateModel(node);
    modelControl->RefreshModel(&scene().root);
    animControl->UpdateModel(&model);
    UpdateCharacterPane();
    return true;
}

} // namespace lumbrix
