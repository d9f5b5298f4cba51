#pragma once

#include <string>

class wxWindow;

namespace lumbrix {

class ModelCanvas;
class Pane;
class Scene;

/// The main frame as the panes see it. The canvas and its scene exist before the first pane and
/// outlive the last.
class ViewerHost {
public:
    /// The parent of every pane and dialog.
    virtual wxWindow& window() = 0;
    virtual ModelCanvas& view() = 0;
    virtual Scene& scene() = 0;

    /// Each replaces what is shown and tells the panes and menus. After a failure the view is
    /// empty and the result false.
    virtual bool LoadModel(const std::string& fileName) = 0;
    virtual bool LoadItem(int displayId) = 0;
    virtual bool LoadNPC(int displayId) = 0;

    /// Rebuilds the shown character after its details changed, and refreshes the model pane.
    virtual void UpdateControls() = 0;

    /// Brings the menus and the character pane's visibility in line with what is shown and with
    /// the file that is selected in the tree.
    virtual void UpdateInterface() = 0;

    /// Builds the menus anew, as a change of `preferredExporter` requires.
    virtual void InitMenu() = 0;

    virtual void SaveSession() = 0;

    virtual void ShowPane(wxWindow& pane, bool show) = 0;

    /// Makes a pane that gained or lost a row as high as its content.
    virtual void FitPaneHeight(Pane& pane) = 0;

protected:
    ~ViewerHost() = default;
};

} // namespace lumbrix
