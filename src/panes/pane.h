#pragma once

#include "panes/viewer_host.h"

#include <wx/scrolwin.h>

#include <string_view>

namespace lumbrix {

/// The base of every pane: a child of the main frame that scrolls when its content does not fit.
/// Its controls and sizers come from controls.h.
class Pane : public wxScrolledWindow {
public:
    /// Called each time a menu command shows the pane.
    virtual void Open() {}

    /// The size at which nothing needs scrolling, at the pane's present width or at `width`.
    wxSize contentSize() const;
    wxSize contentSize(int width) const;

    /// The height at which a pane `width` wide needs no scrolling, whether or not its vertical
    /// scroll bar shows.
    int fittingHeight(int width) const;

    /// The narrowest that the pane may be: its content with a vertical scroll bar beside it, so
    /// that a pane shorter than its content still shows the whole width.
    int leastWidth() const;

protected:
    struct Identity {
        int id;
        const char* windowName;
        /// The log lines for the start of the pane's creation and for its failure.
        std::string_view creating;
        std::string_view failure;
    };

    /// Throws `std::runtime_error` when the window cannot be created.
    Pane(ViewerHost& viewer, const Identity& identity);

    /// Fills the pane with `content`, inside the margin that all panes share.
    void SetContent(wxSizer* content);

    /// Lays the pane out anew after controls were shown, hidden or relabelled.
    void Relayout();

    ViewerHost& host;

private:
    void InformWidth(int width) const;
    int scrollBarWidth() const;
};

} // namespace lumbrix
