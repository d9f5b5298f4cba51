#include "app/docking_manager.h"

#include <wx/aui/floatpane.h>

namespace lumbrix {

void DockingManager::KeepFloatingSize(const wxWindow& pane, bool keep)
{
    if (keep)
        fixedWhileFloating.insert(&pane);
    else
        fixedWhileFloating.erase(&pane);
}

wxAuiFloatingFrame* DockingManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    wxAuiFloatingFrame* frame = wxAuiManager::CreateFloatingFrame(parent, pane);
    if (fixedWhileFloating.contains(pane.window))
        frame->SetWindowStyleFlag(frame->GetWindowStyleFlag() & ~wxRESIZE_BORDER);
    return frame;
}

} // namespace lumbrix
