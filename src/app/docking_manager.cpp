/*
 * Extends the wxAUI manager with side docks that can be narrowed on request and with floating
 * windows that cannot be resized.
 */
#include "app/docking_manager.h"

#include <wx/aui/floatpane.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace lumbrix {

void DockingManager::KeepFloatingSize(const wxWindow& pane, bool keep)
{
    // Read only when a floating window is created, so a window that is already open keeps its
    // border.
    if (keep)
        fixedWhileFloating.insert(&pane);
    else
        fixedWhileFloating.erase(&pane);
}

namespace {

int Slack(const wxAuiDockInfo& dock)
{
    bool shown = false;
    for (std::size_t i = 0; i < dock.panes.GetCount(); ++i)
        shown = shown || dock.panes[i]->IsShown();
    if (!shown || !IsSideDirection(dock.dock_direction) || !dock.resizable)
        return 0;
    // A dock of size 300 with a least size of 220 can give 80.
    return std::max(dock.size - dock.min_size, 0);
}

} // namespace

int DockingManager::SideDockSlack() const
{
    int slack = 0;
    for (std::size_t i = 0; i < m_docks.GetCount(); ++i)
        slack += Slack(m_docks[i]);
    return slack;
}

void DockingManager::NarrowSideDocks(int width)
{
    std::vector<wxAuiDockInfo*> docks;
    for (std::size_t i = 0; i < m_docks.GetCount(); ++i)
        docks.push_back(&m_docks[i]);
    // The docks with the most to give come first. For a width of 100 and slacks of 50 and 80, the
    // second gives 80 and the first 20. What exceeds the total slack is not taken, and the sizes
    // show only after the caller's next layout.
    std::ranges::sort(docks, std::greater(),
                      [](const wxAuiDockInfo* dock) { return Slack(*dock); });
    for (wxAuiDockInfo* dock : docks) {
        const int given = std::min(width, Slack(*dock));
        dock->size -= given;
        width -= given;
    }
}

wxAuiFloatingFrame* DockingManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    wxAuiFloatingFrame* frame = wxAuiManager::CreateFloatingFrame(parent, pane);
    if (fixedWhileFloating.contains(pane.window))
        frame->SetWindowStyleFlag(frame->GetWindowStyleFlag() & ~wxRESIZE_BORDER);
    return frame;
}

} // namespace lumbrix
