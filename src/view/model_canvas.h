#pragma once

#include "scene/navigation.h"
#include "scene/scene.h"
#include "view/gl_surface.h"

#include <wx/timer.h>
#include <wx/window.h>

#include <functional>

namespace lumbrix {

/// The window over the scene: a timer moves and repaints it, the mouse and the keys steer it.
class ModelCanvas : public wxWindow {
    // First, so that the GL context outlives the scene.
    GlSurface surface;

public:
    /// Creates the GL context too, and leaves it current: models load and screenshots work at
    /// once, before the frame is shown. `videoSettings.render` says whether there is a context.
    explicit ModelCanvas(wxWindow* parent);
    ~ModelCanvas() override;

    /// Makes the context current and gives it its first state. The timer idles until then.
    void InitGL();
    /// Applies the window's size to the viewport and to `videoSettings.xRes` and `yRes`.
    void InitView();

    /// Saves the view in the format that the name's extension says; a size of 0 means the
    /// window's own. Throws `FileError`.
    void Screenshot(const fs::path& path, int width = 0, int height = 0);

    Scene scene;
    bool initialised = false;

    /// Called when a digit key asks for an animation speed.
    std::function<void(float speed)> onAnimSpeed;

private:
    void BindInput();
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void CheckMovement(std::uint32_t milliseconds);

    MouseNavigation navigation{scene};
    wxTimer timer;
    std::uint32_t lastTime;
    /// Whether the event loop has run dry since the last frame.
    bool eventsServed = true;
};

/// The canvas while it exists.
inline ModelCanvas* theCanvas = nullptr;

} // namespace lumbrix
