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
    if (!Create(&host.window(), identity.id, wxDefaultPosition, wxDefaultSize,
                wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, identity.windowName)) {
        LogLine(identity.failure);
        throw std::runtime_error(std::string(identity.failure));
    }
    MakeCompact(*this);
    SetScrollRate(ScrollStep, ScrollStep);
}

wxSize Pane::contentSize() const
{
    return GetSizer() != nullptr ? GetSizer()->GetMinSize() : wxSize();
}

int Pane::leastWidth() const
{
    int barWidth = 0;
    gtk_widget_get_preferred_width(GTK_WIDGET(m_scrollBar[ScrollDir_Vert]), &barWidth, nullptr);
    return contentSize().x + barWidth;
}

void Pane::SetContent(wxSizer* content)
{
    SetSizer(WithMargin(content));
    Relayout();
}

void Pane::Relayout()
{
    FitInside();
    Layout();
}

} // namespace lumbrix
