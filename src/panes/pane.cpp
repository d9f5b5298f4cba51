/*
 * Creates a scrolling child window, lays out its content and measures how much room that content
 * needs. Measuring works by telling the sizer a width and then asking for its minimum size, so the
 * real width has to be told again afterwards.
 */
#include "panes/pane.h"

#include "panes/controls.h"
#include "platform/log.h"

#include <gtk/gtk.h>
#include <wx/sizer.h>

#include <stdexcept>

namespace lumbrix {
namespace {

constexpr int ScrollStep = 10;

} // namespace

Pane::Pane(ViewerHost& viewer, const Identity& identity) : host(viewer)
{
    if (!identity.creating.empty())
        LogLine(identity.creating);
    // The base class was default-constructed, so the window comes into being here and a failure
    // can be logged and thrown.
    if (!Create(&host.window(), identity.id, wxDefaultPosition, wxDefaultSize,
                wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, identity.windowName)) {
        LogLine(identity.failure);
        throw std::runtime_error(std::string(identity.failure));
    }
    MakeCompact(*this);
    SetScrollRate(ScrollStep, ScrollStep);
}

void Pane::InformWidth(int width) const
{
    // Rows that flow know their height only for a given width.
    if (GetSizer() != nullptr)
        GetSizer()->InformFirstDirection(wxHORIZONTAL, width, wxDefaultCoord);
}

wxSize Pane::contentSize() const
{
    return contentSize(GetClientSize().x);
}

wxSize Pane::contentSize(int width) const
{
    if (GetSizer() == nullptr)
        return {};
    InformWidth(width);
    const wxSize size = GetSizer()->GetMinSize();
    // Puts the present width back; otherwise the next layout would flow rows for the width that
    // was only tried.
    InformWidth(GetClientSize().x);
    return size;
}

int Pane::scrollBarWidth() const
{
    int barWidth = 0;
    // Asks GTK for the bar's minimum width, which does not depend on whether it shows.
    gtk_widget_get_preferred_width(GTK_WIDGET(m_scrollBar[ScrollDir_Vert]), &barWidth, nullptr);
    return barWidth;
}

int Pane::leastWidth() const
{
    return contentSize().x + scrollBarWidth();
}

int Pane::fittingHeight(int width) const
{
    // Measured beside the scroll bar: rows that flow would take more lines once one showed.
    return contentSize(width - scrollBarWidth()).y;
}

void Pane::SetContent(wxSizer* content)
{
    SetSizer(WithMargin(content));
    Relayout();
}

void Pane::Relayout()
{
    // The width must be known before FitInside takes the scrollable size from the sizer; Layout
    // then places the controls within it.
    InformWidth(GetClientSize().x);
    FitInside();
    Layout();
}

} // namespace lumbrix
