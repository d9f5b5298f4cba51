/*
 * Adds arrow models to the character's figure and lets three sliders turn, scale and shift the one
 * added last. The lists are only read when Attach is pressed, while the sliders act at once. The
 * pane remembers the nodes that it added so that it can remove them together, and the scene's drop
 * signal makes it forget a node that goes away by other means.
 */
#include "panes/arrow_control.h"

#include "panes/character/charcontrol.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "scene/model/model.h"
#include "scene/model/names.h"
#include "scene/scene.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/slider.h>

namespace lumbrix {
namespace {

constexpr const char* ArrowFolder = R"(Item\Objectcomponents\ammo\)";
constexpr const char* ArrowTexture = R"(Item\ObjectComponents\Ammo\Arrow_A_01Brown.blp)";
constexpr std::array ArrowModels = {"arrowacidflight_01.m2", "arrowfireflight_01.m2",
                                    "arrowflight_01.m2", "arrowiceflight_01.m2",
                                    "arrowmagicflight_01.m2"};

/// In tens of degrees.
constexpr SliderRange RotationRange{0, 36, 18};
// In tenths.
constexpr SliderRange ScaleRange{0, 20, 5};
constexpr SliderRange PositionRange{-50, 50, 0};

constexpr int ListWidth = 210;

} // namespace

ArrowControl::ArrowControl(ViewerHost& viewer)
    : Pane(viewer, {wxID_ANY,
                    "ArrowControlFrame",
                    {},
                    "ERROR - Failed to create a window for our ArrowControl!"}),
      nodeDrops(
          host.scene().nodeDropped.subscribe([this](const Attachment& node) { Forget(node); }))
{
    pointList = NewComboBox(this, ids::ArrowJoint, [](int) {});
    pointList->SetMinSize({ListWidth, wxDefaultCoord});
    // The names are added in table order, because Attach() passes the selected position on as the
    // attachment point.
    for (const std::string_view name : AttachmentNames)
        pointList->Append(ToWx(name));
    modelList = NewComboBox(this, ids::ArrowModel, [](int) {});
    for (const char* name : ArrowModels)
        modelList->Append(name);

    const auto newSlider = [this](int id, SliderRange range) {
        return NewSlider(
            this, id, range, [this](int) { ApplySliders(); }, wxSL_VALUE_LABEL);
    };
    rotation = newSlider(ids::ArrowRotation, RotationRange);
    scale = newSlider(ids::ArrowScale, ScaleRange);
    position = newSlider(ids::ArrowPosition, PositionRange);

    SetContent(Column({
        pointList,
        modelList,
        Grid(2, {NewButton(this, ids::ArrowAttach, _("Attach"), [this] { Attach(); }),
                 NewButton(this, ids::ArrowClear, _("Clear All"), [this] { ClearAll(); })}),
        Form(this, {{_("Rotation"), rotation}, {_("Scale"), scale}, {_("Position"), position}}),
    }));
}

void ArrowControl::Attach()
{
    // Without a figure, or if the model could not be added, nothing changes and the sliders keep
    // acting on the earlier arrow.
    Attachment* const figure = theCharControl->character.charAtt();
    Attachment* const arrow =
        figure ? figure->addModelChild(ArrowFolder + FromWx(modelList->GetValue()),
                                       pointList->GetSelection())
               : nullptr;
    if (!arrow)
        return;

    arrow->model()->replaceTextures[TextureType::Cape] = TextureRef(ArrowTexture);
    current = arrows.emplace_back(arrow);
    // Setting the sliders from code sends no event, so the values are applied by hand. A new arrow
    // starts at 180 degrees, scale 0.5 and position 0.
    rotation->SetValue(RotationRange.value);
    scale->SetValue(ScaleRange.value);
    position->SetValue(PositionRange.value);
    ApplySliders();
}

void ArrowControl::ClearAll()
{
    // The list is emptied before the loop runs over its old contents. Forget() erases from the
    // member list when a drop is reported, and would otherwise disturb the loop.
    for (Attachment* arrow : std::exchange(arrows, {}))
        arrow->parent()->delChild(arrow);
}

// Writes all three values whichever slider moved. Positions 9, 5 and -50 become 90 degrees, scale
// 0.5 and an offset of -5 along x.
void ArrowControl::ApplySliders()
{
    if (!current)
        return;
    current->rot = {rotation->GetValue() * 10.0f};
    current->scale = scale->GetValue() / 10.0f;
    current->pos.x = position->GetValue() / 10.0f;
}

// Compares addresses only, so other nodes of the scene pass without effect. Once the current arrow
// is gone the sliders do nothing until the next Attach(), even if earlier arrows remain.
void ArrowControl::Forget(const Attachment& node)
{
    std::erase(arrows, &node);
    if (current == &node)
        current = nullptr;
}

} // namespace lumbrix
