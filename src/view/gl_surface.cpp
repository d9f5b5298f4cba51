/*
 * Makes the child window that OpenGL draws on and hands its handle to `videoSettings`. The handle
 * is released before a window is replaced and when the surface ends.
 */
#include "view/gl_surface.h"

#include "scene/video.h"

#include <GL/glx.h>
#include <gtk/gtk.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

namespace lumbrix {
namespace {

constexpr long Style = wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS;

wxWindow* NewGlWindow(wxWindow& parent, const std::shared_ptr<GlDisplay>& display)
{
    const int format = display ? videoSettings.FormatForNewWindow(*display) : 0;
    if (format == 0)
        return new wxWindow(&parent, wxID_ANY);

    wxGLAttributes attributes;
    // Asks for exactly the chosen configuration by its identifier, so that window and context
    // agree on the format.
    attributes.AddAttribute(GLX_FBCONFIG_ID);
    attributes.AddAttribute(format);
    attributes.EndList();
    auto* window =
        new wxGLCanvas(&parent, attributes, wxID_ANY, wxDefaultPosition, wxDefaultSize, Style);
    // GTK would create the X window only when the frame is shown, after the first model is loaded.
    gtk_widget_realize(window->GetConnectWidget());
    videoSettings.SetHandle({display, format, [window] { return window->GetXWindow(); }});
    return window;
}

} // namespace

void GlSurface::create(wxWindow& parent)
{
    const std::shared_ptr<GlDisplay> display = ConnectGlx(wxGetDisplay());
    const bool formatChosenBefore = videoSettings.recreateWindow;
    child = NewGlWindow(parent, display);
    // True only if the first window's context raised the flag during this call, so there is one
    // retry at most.
    if (videoSettings.recreateWindow && !formatChosenBefore) {
        videoSettings.Release();
        child->Destroy();
        child = NewGlWindow(parent, display);
    }
}

GlSurface::~GlSurface()
{
    // The child is not destroyed here, since its parent owns it.
    videoSettings.Release();
}

} // namespace lumbrix
