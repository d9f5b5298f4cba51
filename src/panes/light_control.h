#pragma once

#include "panes/pane.h"
#include "scene/lights.h"

#include <functional>
#include <vector>

namespace lumbrix {

/// Edits the scene's four lights, one at a time.
class LightControl : public Pane {
public:
    explicit LightControl(ViewerHost& viewer);

    /// Shows the selected light as the scene has it now.
    void Update() override;

private:
    LightDetails& selected();

    // Each makes controls that edit one property of the selected light and show it again.
    wxWindow* NewSwitch(int id, const wxString& label, bool LightDetails::*flag);
    wxWindow* NewKindButton(int id, const wxString& label, LightKind kind);
    wxWindow* NewColourButton(int id, Vector4 LightDetails::*colour);
    wxSizer* NewCoordinateFields(int firstId, Vector4 LightDetails::*vector);
    /// A slider from 0 to `max` at `stepsPerUnit`, which only lights of one kind use.
    wxWindow* NewKindSlider(int id, float LightDetails::*value, LightKind kind, int max,
                            float stepsPerUnit);

    int activeLight = 0;
    std::vector<std::function<void(const LightDetails&)>> displays;
};

} // namespace lumbrix
