#include "panes/controls.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <utility>

namespace lumbrix {
namespace {

// GTK's controls are 34 pixels high, which leaves no room for a pane's worth of them. Only sizes
// are set here, so that the colours remain the theme's. The menu bar's margin lets the frame become
// narrower than its menus, as the smallest canvas needs.
constexpr const char* CompactStyle = R"(
    .compact button { min-height: 0; min-width: 0; padding: 2px 6px; }
    .compact entry { min-height: 0; padding: 2px 4px; }
    .compact spinbutton { min-height: 0; }
    .compact spinbutton button { padding: 0 4px; }
    .compact scale { padding-top: 6px; padding-bottom: 6px; }
    menubar { margin-right: -1000px; }
)";

void InstallCompactStyle()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, CompactStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

} // namespace

void MakeCompact(wxWindow& window)
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        InstallCompactStyle();
    gtk_style_context_add_class(gtk_widget_get_style_context(window.GetHandle()), "compact");
}

} // namespace lumbrix
