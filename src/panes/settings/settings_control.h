#pragma once

#include "panes/pane.h"

namespace lumbrix {

class Settings_Page1;
class Settings_Page2;

/// The settings window, with the pages "Options" and "Display".
class SettingsControl : public Pane {
public:
    explicit SettingsControl(ViewerHost& viewer);

    void Open() override;

private:
    Settings_Page1* page1 = nullptr;
    Settings_Page2* page2 = nullptr;
};

} // namespace lumbrix
