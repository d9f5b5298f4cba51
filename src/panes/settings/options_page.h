#pragma once

#include <wx/panel.h>

#include <vector>

class wxCheckBox;
class wxListBox;

namespace lumbrix {

/// Six switches, which act at once, and the archives that the next start opens.
class Settings_Page1 : public wxPanel {
public:
    explicit Settings_Page1(wxWindow* parent);

    /// Shows the settings as they are now.
    void Update() override;

private:
    wxSizer* CreateSwitches();
    wxSizer* CreateButtons();
    void ListArchives(int selection);

    void MoveArchive(int step);
    void AddArchive();
    void RemoveArchive();
    void ResetArchives();

    std::vector<std::pair<wxCheckBox*, const bool*>> switches;
    wxListBox* archiveList = nullptr;
};

} // namespace lumbrix
