#pragma once

#include "app/commands.h"
#include "panes/viewer_host.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

namespace lumbrix {

class AnimControl;
class FileControl;
class LightControl;
class ModelControl;

/// The main frame. Its commands are in the files *_commands.cpp, its panes in docking.cpp and its
/// menus in menus.cpp.
class ModelViewer final : public wxFrame, public ViewerHost {
public:
    ModelViewer();
    ~ModelViewer() override;

    wxWindow& window() override { return *this; }
    ModelCanvas& view() override { return *canvas; }
    Scene& scene() override;
    bool LoadModel(const std::string& fileName) override;
    bool LoadItem(int displayId) override;
    bool LoadNPC(int displayId) override;
    void UpdateControls() override;
    void UpdateInterface() override;
    void InitMenu() override;
    void SaveSession() override;
    void ShowPane(wxWindow& pane, bool show) override;

    // The windows belong to the frame.
    ModelCanvas* canvas = nullptr;
    FileControl* fileControl = nullptr;
    AnimControl* animControl = nullptr;
    LightControl* lightControl = nullptr;
    ModelControl* modelControl = nullptr;

    wxAuiManager interfaceManager;

private:
    Commands commands;
};

inline ModelViewer* theModelViewer = nullptr;

} // namespace lumbrix
