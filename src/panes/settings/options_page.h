#pragma once

#include "panes/settings_page.h"

class wxListBox;

namespace lumbrix {

/// Six switches, which act at once, and the archives that the next start opens.
class Settings_Page1 : public SettingsPage {
public:
    explicit Settings_Page1(wxWindow* parent);

    void Update() override;

private:
    wxSizer* CreateSwitches();
    wxSizer* CreateButtons();
    void ListArchives(int selection);

    void MoveArchive(int step);
    void AddArchive();
    void RemoveArchive();
    void ResetArchives();

    wxListBox* archiveList = nullptr;
};

} // namespace lumbrix
