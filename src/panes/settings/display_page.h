#pragma once

#include "panes/settings_page.h"

#include <functional>
#include <vector>

class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

namespace lumbrix {

/// The display mode for the next start, the field of view, and what the GL can do.
class Settings_Page2 : public SettingsPage {
public:
    /// `onApplied` follows each "Apply Settings".
    Settings_Page2(wxWindow* parent, std::function<void()> onApplied);

    void Update() override;

private:
    void OnApply();

    wxComboBox* modeList = nullptr;
    wxTextCtrl* fovField = nullptr;
    /// In the order of their table. They inform; nothing reads them back.
    std::vector<wxCheckBox*> capabilityBoxes;
};

} // namespace lumbrix
