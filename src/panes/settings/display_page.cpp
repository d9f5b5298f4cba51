/*
 * Shows the display modes, the field of view and the capabilities found in `videoSettings`, and
 * lets the user apply the first two. The constructor only creates the controls, with placeholder
 * contents; Update has to run before they show real values. Applying handles the mode and the
 * field of view first and then calls the owner's callback. Rows and boxes are tied to their data
 * by index alone, so they have to keep the order of `displayModes` and `Capabilities`.
 */
#include "panes/settings/display_page.h"

#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/video.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace lumbrix {
namespace {

constexpr float FovLimit = 270;
constexpr int FovColumns = 10;

// These give the table something to point at where the state of a box does not depend on the
// hardware.
constexpr bool Always = true;
constexpr bool Never = false;

// Points at the settings instead of copying them, so that a constant table still yields the
// current values at each Update.
struct Capability {
    const char* label;
    const bool* checked;
    const bool* enabled;
    /// The mark stands for a use, which needs the support that enables the box.
    bool onlyWhenEnabled = false;
};

constexpr Capability Capabilities[] = {
    {Translatable("Compressed Textures"), &videoSettings.useCompression,
     &videoSettings.supportCompression, true},
    {Translatable("Multi-Textures"), &videoSettings.supportMultiTex, &Never},
    {Translatable("Vertex Buffer"), &videoSettings.useVBO, &videoSettings.supportVBO, true},
    {Translatable("Frame Buffer"), &videoSettings.useFBO, &videoSettings.supportFBO, true},
    {Translatable("Pixel Buffer"), &videoSettings.usePBO, &videoSettings.supportPBO, true},
    {Translatable("Draw Range Elements"), &videoSettings.supportDrawRangeElements, &Never},
    {Translatable("Environmental Mapping"), &videoSettings.useEnvMapping, &Always},
    {Translatable("Non-Power of two"), &videoSettings.supportNPOT, &Never},
    {Translatable("Pixel Shaders"), &videoSettings.supportFragProg, &videoSettings.supportFragProg},
    {Translatable("Vertex Shaders"), &videoSettings.supportVertexProg,
     &videoSettings.supportVertexProg},
    {Translatable("GLSL Shaders"), &videoSettings.supportGLSL, &videoSettings.supportGLSL},
};

// Full acceleration with 32 colour, 24 depth and 8 alpha bits, double buffering and no sample
// buffer gives, untranslated, "Colour:32 Depth:24 Alpha:8 DoubleBuffer Hardware mode".
wxString LabelOf(const DisplayMode& mode)
{
    wxString label = wxString::Format(_("Colour:%i Depth:%i Alpha:%i "), mode.colourBits,
                                      mode.zBuffer, mode.alphaBits);
    if (mode.sampleBuffer)
        label += wxString::Format("FSAA:%i ", mode.aaSamples);
    if (mode.doubleBuffer)
        label += _("DoubleBuffer ");
    if (mode.hwAcc == FullAcceleration)
        return label + _("Hardware mode");
    return label + (mode.hwAcc == GenericAcceleration ? _("Emulation mode") : _("Software mode"));
}

} // namespace

Settings_Page2::Settings_Page2(wxWindow* parent, std::function<void()> onApplied)
    : SettingsPage(parent, ids::SettingsDisplayPage, "Settings_Page2")
{
    modeList = NewComboBox(this, ids::SettingsMode, [](int) {});
    modeList->SetSelection(modeList->Append(_("Default")));
    fovField = NewTextField(this, ids::SettingsFov, {}, FovColumns);
    for (const Capability& capability : Capabilities)
        capabilityBoxes.push_back(
            NewCheckBox(this, wxID_ANY, wxGetTranslation(capability.label), false, {}));

    SetContent(Column({
        NewLabel(this, _("OpenGL Display Mode:")),
        modeList,
        NewLabel(this, _("Field of View:")),
        Row({fovField}),
        Grow(Grid(3, {capabilityBoxes.begin(), capabilityBoxes.end()})),
        Row({NewButton(this, ids::SettingsApply, _("Apply Settings"),
                       [this, applied = std::move(onApplied)] {
                           // Goes first so that the callback already finds the new field of view
                           // in `videoSettings`. The callback follows even when nothing was
                           // changed.
                           OnApply();
                           applied();
                       })}),
    }));
}

void Settings_Page2::Update()
{
    modeList->Clear();
    for (const DisplayMode& mode : videoSettings.displayModes)
        modeList->Append(LabelOf(mode));
    modeList->SetSelection(videoSettings.curModeIndex);
    // ChangeValue sets the text without sending the event that SetValue would send.
    fovField->ChangeValue(ToWx(fmt::format("{:f}", videoSettings.fov)));

    for (std::size_t i = 0; i < capabilityBoxes.size(); ++i) {
        const auto& [label, checked, enabled, onlyWhenEnabled] = Capabilities[i];
        // With `useVBO` true and `supportVBO` false, "Vertex Buffer" is unticked and disabled.
        // "Multi-Textures" lacks the flag, so it can be ticked although its box is never enabled.
        capabilityBoxes[i]->SetValue(*checked && (*enabled || !onlyWhenEnabled));
        capabilityBoxes[i]->Enable(*enabled);
    }
}

void Settings_Page2::OnApply()
{
    const int row = modeList->GetSelection();
    // The range is tested before the row is used as an index, since GetSelection gives -1 when
    // nothing is selected. Leaving out the current mode avoids the restart message when only the
    // field of view was edited.
    if (row >= 0 && row < std::ssize(videoSettings.displayModes) &&
        row != videoSettings.curModeIndex &&
        videoSettings.GetCompatibleWinMode(videoSettings.displayModes[row])) {
        Log("Info: Graphics display mode changed.  Requires restart to take effect.");
        ShowMessage(
            _("Settings Changed"),
            _("Graphics display settings changed.\nLumbrix requires restarting to take effect."),
            MessageIcon::Information);
    }

    // Zero, a negative number or 270 and above leaves the old field of view in place, without a
    // message.
    if (const float fov = TypedFloat(FromWx(fovField->GetValue())); fov > 0 && fov < FovLimit)
        videoSettings.fov = fov;
}

} // namespace lumbrix
