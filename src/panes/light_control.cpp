/*
 * Binds a set of controls to whichever light is selected in the scene. Each New... helper makes
 * its controls, gives them a handler that writes straight into the selected light, and adds to
 * displays a function that shows a light's value in them. Update runs those functions, so choosing
 * another light, resetting one or changing its kind refreshes the pane in one call. Nothing is
 * buffered: an edit changes the scene's light at once.
 */
#include "panes/light_control.h"

#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/scene.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace lumbrix {
namespace {

constexpr int Percent = 100;
constexpr int CoordinateColumns = 9;

} // namespace

LightControl::LightControl(ViewerHost& viewer)
    : Pane(viewer, {ids::LightPane, "LightControlFrame", "Creating Light Control...",
                    "GUI Error: Failed to create a window frame for the LightControl!"})
{
    wxComboBox* lightList = NewComboBox(this, ids::LightList, [this](int index) {
        // The row is the index of the light, counted from 0, while the labels count from 1: "Light
        // 3" is lights[2].
        activeLight = index;
        Update();
    });
    for (int number = 1; number <= LightCount; ++number)
        lightList->Append(wxString::Format(_("Light %i"), number));
    lightList->SetSelection(activeLight);

    const auto attenuation = [this](int id, float LightDetails::*value) {
        // A range of 100 at 100 steps per unit lets these sliders cover 0 to 1 in hundredths.
        return NewKindSlider(id, value, LightKind::Positional, Percent, Percent);
    };
    SetContent(Column({
        lightList,
        Row({NewSwitch(ids::LightEnabled, _("Enabled"), &LightDetails::enabled),
             NewSwitch(ids::LightRelative, _("Relative"), &LightDetails::relative)}),
        Row({NewKindButton(ids::LightPositional, _("Pos"), LightKind::Positional),
             NewKindButton(ids::LightSpot, _("Spot"), LightKind::Spot),
             NewKindButton(ids::LightDirectional, _("Dir"), LightKind::Directional)}),
        Form(this, {{_("Ambience"), NewColourButton(ids::LightAmbience, &LightDetails::ambience)},
                    {_("Diffuse"), NewColourButton(ids::LightDiffuse, &LightDetails::diffuse)},
                    {_("Specular"), NewColourButton(ids::LightSpecular, &LightDetails::specular)}}),
        NewLabel(this, _("Position XYZ")),
        NewCoordinateFields(ids::LightPosX, &LightDetails::pos),
        NewLabel(this, _("Target XYZ")),
        NewCoordinateFields(ids::LightTargetX, &LightDetails::target),
        NewLabel(this, _("Light Attenuation:\nConstant / Linear / Quadradic")),
        attenuation(ids::LightConstant, &LightDetails::constantAttenuation),
        attenuation(ids::LightLinear, &LightDetails::linearAttenuation),
        attenuation(ids::LightQuadratic, &LightDetails::quadraticAttenuation),
        Form(this, {{_("Arc:"), NewKindSlider(ids::LightArc, &LightDetails::arc, LightKind::Spot,
                                              static_cast<int>(LightDetails::WidestArc), 1)}}),
        NewButton(this, ids::LightReset, _("Reset"),
                  [this] {
                      // The defaults overwrite the light in the scene, and Update then brings the
                      // controls into line.
                      selected() = DefaultLight(activeLight);
                      Update();
                  }),
    }));

    Log("Max Lights used: {}", LightCount);
    // This comes after the layout, because the helpers called there fill displays. The class is
    // named since a virtual call in a constructor would not reach a derived class anyway.
    LightControl::Update();
}

void LightControl::Update()
{
    for (const auto& display : displays)
        display(selected());
}

LightDetails& LightControl::selected()
{
    // The light is looked up at each use, so the handlers follow activeLight and hold no reference
    // to a light that was selected earlier.
    return host.scene().lighting.lights[activeLight];
}

wxWindow* LightControl::NewSwitch(int id, const wxString& label, bool LightDetails::*flag)
{
    wxCheckBox* box =
        NewCheckBox(this, id, label, false, [this, flag](bool on) { selected().*flag = on; });
    displays.emplace_back([box, flag](const LightDetails& light) { box->SetValue(light.*flag); });
    return box;
}

wxWindow* LightControl::NewKindButton(int id, const wxString& label, LightKind kind)
{
    auto* button = new wxRadioButton(this, id, label);
    button->Bind(wxEVT_RADIOBUTTON, [this, kind](wxCommandEvent&) {
        selected().setType(kind);
        // The kind also decides which sliders are enabled, so the whole pane is refreshed and not
        // just the radio buttons.
        Update();
    });
    displays.emplace_back(
        [button, kind](const LightDetails& light) { button->SetValue(light.type == kind); });
    return button;
}

wxWindow* LightControl::NewColourButton(int id, Vector4 LightDetails::*colour)
{
    wxButton* button = NewButton(this, id, " ", [this, colour] {
        // A cancelled dialog leaves the colour alone. A chosen one has three components, and the
        // fourth is set to 1.
        if (const std::optional<Vector3> chosen = AskColour((selected().*colour).xyz())) {
            selected().*colour = WithW(*chosen, 1);
            Update();
        }
    });
    displays.emplace_back([button, colour](const LightDetails& light) {
        button->SetBackgroundColour(ToWxColour((light.*colour).xyz()));
    });
    return button;
}

wxSizer* LightControl::NewCoordinateFields(int firstId, Vector4 LightDetails::*vector)
{
    std::vector<Cell> fields;
    // The fields for x, y and z take firstId and the two ids after it, so those three ids must be
    // consecutive and free for this use.
    int id = firstId;
    for (float Vector4::*axis : {&Vector4::x, &Vector4::y, &Vector4::z}) {
        wxTextCtrl* field = NewTextField(this, id, {}, CoordinateColumns, [=, this] {
            // The field is looked up by its id because the variable field has no value yet when
            // this handler captures its copies.
            const auto* typed = static_cast<wxTextCtrl*>(FindWindow(id));
            float& coordinate = selected().*vector.*axis;
            // The present coordinate is passed along as the fallback for text that is no number.
            // Update is not called here, so the text is not reformatted while the user types.
            coordinate = TypedFloat(FromWx(typed->GetValue()), coordinate);
        });
        displays.emplace_back([=](const LightDetails& light) {
            field->ChangeValue(ToWx(fmt::format("{:f}", light.*vector.*axis)));
        });
        fields.push_back(Grow(field));
        ++id;
    }
    return Row(fields);
}

wxWindow* LightControl::NewKindSlider(int id, float LightDetails::*value, LightKind kind, int max,
                                      float stepsPerUnit)
{
    // The slider holds whole steps, which are divided back into units: step 25 at 100 steps per
    // unit stores 0.25.
    wxSlider* slider = NewSlider(
        this, id, {0, max, 0}, [=, this](int steps) { selected().*value = steps / stepsPerUnit; },
        wxSL_VALUE_LABEL);
    displays.emplace_back([=](const LightDetails& light) {
        // A value of 0.256 at 100 steps per unit shows as step 26. One beyond the range is shown
        // at the end of the slider, as 1.5 is at 100, but the light keeps its 1.5 until the slider
        // is moved.
        slider->SetValue(std::lround(std::min<float>(light.*value * stepsPerUnit, max)));
        // The slider still shows the value for a light of another kind, but cannot be moved.
        slider->Enable(light.type == kind);
    });
    return slider;
}

} // namespace lumbrix
