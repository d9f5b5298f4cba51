#pragma once

#include "app/commands.h"
#include "app/docking_manager.h"
#include "data/game_start.h"
#include "data/settings.h"
#include "panes/viewer_host.h"

#include <wx/frame.h>

#include <vector>

namespace lumbrix {

class AnimControl;
class CharControl;
class EnchantsDialog;
class FileControl;
class LightControl;
class ModelControl;
class Pane;
struct PaneRow;
enum class ModelType;

/// The main frame. pane_table.cpp lists its panes, menus.cpp its menus, and commands.h the groups
/// of its commands.
class ModelViewer final : public wxFrame, public ViewerHost {
public:
    /// Creates the windows and restores the session; the frame is still hidden.
    ModelViewer();
    /// Saves the layout and the session, and closes the archives.
    ~ModelViewer() override;

    /// Also shows the floating panes that the restored layout holds.
    bool Show(bool show = true) override;

    wxWindow& window() override { return *this; }
    ModelCanvas& view() override { return *canvas; }
    Scene& scene() override;
    void InitMenu() override;

    // game_opening.cpp
    /// Takes the game's archives and opens its tables. False, after the user was told why, when the
    /// program cannot work with them.
    bool Init(ArchivesAhead& opening);

    // loading.cpp
    bool LoadModel(const std::string& fileName) override;
    bool LoadItem(int displayId) override;
    bool LoadNPC(int displayId) override;
    void UpdateControls() override;
    /// Whether a character is shown, on foot or on a mount.
    bool isChar();

    // character_files.cpp
    // Both throw `std::runtime_error`, in words for the user.
    void SaveChar(const fs::path& file) const;
    void LoadChar(const fs::path& file);
    /// Shows the character of a profile page. A failure is only logged.
    void ImportArmory(const std::string& address);

    // menu_state.cpp
    void UpdateInterface() override;

    // docking.cpp
    /// Shows the pane that has this name in the pane table, and creates it if need be.
    void OpenPane(std::string_view name);
    /// A floating pane that is shown already comes to the top.
    void ShowPane(wxWindow& pane, bool show) override;
    void FitPaneHeight(Pane& pane) override;
    /// How much higher the animation pane becomes below a canvas of that width, as its rows flow.
    int AnimationPaneGrowth(int canvasWidth);
    /// Makes room for a canvas `width` wide, on a screen `screenWidth` wide, where the frame alone
    /// cannot: the docks at the sides narrow as far as their panes allow, and where even that is
    /// not enough, the panes docked there hide, the file list first. Returns the widest that the
    /// canvas can then be.
    int MakeRoomForCanvas(int width, int screenWidth);
    void ResetLayout();

    // session.cpp
    void LoadLayout();
    void SaveSession() override;

    // The windows belong to the frame.
    ModelCanvas* canvas = nullptr;
    FileControl* fileControl = nullptr;
    AnimControl* animControl = nullptr;
    CharControl* charControl = nullptr;
    LightControl* lightControl = nullptr;
    ModelControl* modelControl = nullptr;
    EnchantsDialog* enchants = nullptr;

    DockingManager interfaceManager;
    bool npcsDiscovered = false;

    /// Where the dialogs for screenshots and recordings open.
    fs::path captureFolder = configPath.parent_path();

private:
    void InitObjects();
    const char* InitMPQArchives(ArchivesAhead& opening);
    void OnCommand(wxCommandEvent& event);

    bool ShowModel(const std::string& fileName, ModelType type, int npcExtraId = 0);
    void ShowNothing();

    void InitDocking();
    /// Lets the docking manager lay the panes out. A hidden floating pane gets its own window only
    /// when it is first shown.
    void LayOutPanes();
    Pane& AddPane(const PaneRow& row, const wxSize& room);
    Pane* findPane(const char* name);
    void UpdateCharacterPane();
    bool RestoreLayout(const wxString& layout);

    void LoadSession();
    void SaveLayout();

    Commands commands;
    ArchiveSet archives;
    /// Floating panes of the restored layout that wait until the frame is on the screen: a window
    /// manager keeps a pane above its frame only when the frame was there first.
    std::vector<wxWindow*> panesAfterFrame;
};

inline ModelViewer* theModelViewer = nullptr;

} // namespace lumbrix
