/*
 * Gives the settings pages their margin and ties each switch to a bool in both directions.
 */
#include "panes/settings_page.h"

#include "panes/controls.h"

#include <wx/checkbox.h>

namespace lumbrix {

SettingsPage::SettingsPage(wxWindow* parent, int id, const char* windowName)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, windowName)
{
}

void SettingsPage::SetContent(wxSizer* content)
{
    SetSizer(WithMargin(content));
}

wxCheckBox* SettingsPage::NewSwitch(int id, const wxString& label, bool& setting)
{
    // The reference and the stored address require `setting` to outlive the page. It is written
    // before Update, which would otherwise set the box back.
    wxCheckBox* const box = NewCheckBox(this, id, label, setting, [this, &setting](bool checked) {
        setting = checked;
        Update();
    });
    switches.emplace_back(box, &setting);
    return box;
}

void SettingsPage::Update()
{
    for (const auto& [box, setting] : switches)
        box->SetValue(*setting);
}

} // namespace lumbrix
