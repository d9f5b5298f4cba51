#pragma once

#include "panes/settings_page.h"

#include <string>

class wxCheckListBox;
class wxTextCtrl;

namespace lumbrix {

/// The M3 options, among them which animations of the selected model go out under which names.
/// Nothing is stored before "Apply".
class ModelExportOptions_M3 : public SettingsPage {
public:
    explicit ModelExportOptions_M3(wxWindow* parent);

    void Update() override;

private:
    void ListAnimations();
    void Rename(int entry, const std::string& name);
    void OnApply();
    void OnReset();
    void OnRename();

    wxTextCtrl* boundScale = nullptr;
    wxTextCtrl* sphereScale = nullptr;
    wxTextCtrl* texturePath = nullptr;
    wxCheckListBox* animList = nullptr;
    wxTextCtrl* newName = nullptr;
    /// For each entry of the list, the name that it would be exported under.
    std::vector<std::string> animNames;
};

} // namespace lumbrix
