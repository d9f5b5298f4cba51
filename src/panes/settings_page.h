#pragma once

#include <wx/panel.h>

#include <vector>

class wxCheckBox;

namespace lumbrix {

/// A notebook page that shows and changes settings.
class SettingsPage : public wxPanel {
public:
    /// Shows the settings as they are now.
    void Update() override;

protected:
    SettingsPage(wxWindow* parent, int id, const char* windowName);

    void SetContent(wxSizer* content);

    /// A check box that changes `setting` at once, and then updates the page.
    wxCheckBox* NewSwitch(int id, const wxString& label, bool& setting);

private:
    std::vector<std::pair<wxCheckBox*, const bool*>> switches;
};

} // namespace lumbrix
