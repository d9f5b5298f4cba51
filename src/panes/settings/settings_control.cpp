/*
 * Puts the two settings pages into a notebook and refreshes both whenever the pane opens, so that
 * they show the current settings. Applying on the display page saves the session and hides the
 * pane.
 */
#include "panes/settings/settings_control.h"

#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/settings/display_page.h"
#include "panes/settings/options_page.h"

#include <wx/notebook.h>

namespace lumbrix {

SettingsControl::SettingsControl(ViewerHost& viewer)
    : Pane(viewer, {ids::SettingsPane, "SettingsControlFrame", "Creating Settings Control...",
                    "GUI Error: Failed to create the window for our SettingsControl!"})
{
    auto* const notebook = new wxNotebook(this, ids::SettingsNotebook);
    page1 = new Settings_Page1(notebook);
    // Capturing `this` holds because the page is a descendant window of the pane and is destroyed
    // with it.
    page2 = new Settings_Page2(notebook, [this] {
        host.SaveSession();
        host.ShowPane(*this, false);
    });
    notebook->AddPage(page1, _("Options"));
    notebook->AddPage(page2, _("Display"));
    SetContent(Column({Grow(notebook)}));
}

void SettingsControl::Open()
{
    page1->Update();
    page2->Update();
}

} // namespace lumbrix
