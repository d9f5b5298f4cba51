#pragma once

#include <wx/aui/framemanager.h>

#include <unordered_set>

namespace lumbrix {

/// Whether a dock, or a pane docked, of that `wxAUI_DOCK_…` direction lies at the left or the right
/// edge of the frame.
inline bool IsSideDirection(int dockDirection)
{
    return dockDirection == wxAUI_DOCK_LEFT || dockDirection == wxAUI_DOCK_RIGHT;
}

/// The frame's docking manager. Each of its panes stays resizable, so that a docked pane fills the
/// room of its dock: a dock of panes that are not would place them as a row of tool bars, each at
/// its best size and at the pixel where it was dropped. A pane may still keep its size while it
/// floats.
class DockingManager final : public wxAuiManager {
public:
    /// Whether the pane's own window, while it floats, keeps the size that it was given.
    void KeepFloatingSize(const wxWindow& pane, bool keep);

    /// How much narrower the docks at the left and right edges may become, as far as their panes'
    /// least widths allow, after the last `Update`.
    int SideDockSlack() const;
    /// Narrows those docks by up to `width` in all, taking first from the one that can give the
    /// most. `Update` then lays them out.
    void NarrowSideDocks(int width);

protected:
    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;

private:
    std::unordered_set<const wxWindow*> fixedWhileFloating;
};

} // namespace lumbrix
