#pragma once

// OpenGL contexts and what they draw on. The window system's own headers stay behind this one.

#include "platform/pixel_format.h"

#include <functional>
#include <memory>
#include <vector>

namespace lumbrix {

struct PBuffer;

/// A context together with its surface. Destroying the current one leaves none current.
class GlContext {
public:
    GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    virtual ~GlContext() = default;

    virtual bool makeCurrent() = 0;
    virtual void swapBuffers() = 0;

    /// Whether the window system has taken the surface's memory away.
    virtual bool isLost() const { return false; }

    virtual bool offersPBuffers() const = 0;
    virtual PBuffer createPBuffer(int width, int height) = 0;
};

/// An off-screen RGBA surface with a depth buffer and a context of its own, which shares textures,
/// buffers and display lists with the context that made it.
struct PBuffer {
    enum class Failure { NoFormat, NoSurface, NoSharing };

    /// Null after a failure.
    std::unique_ptr<GlContext> context;
    /// Why there is no context.
    Failure failure = Failure::NoFormat;
    /// The size that the driver gave it.
    int width = 0;
    int height = 0;
};

/// Gives a window's X id, or 0 while it has none. It is asked at every use, since docking a window
/// elsewhere changes its id.
using WindowIdSource = std::function<unsigned long()>;

/// The OpenGL side of a screen.
class GlDisplay {
public:
    virtual ~GlDisplay() = default;

    /// The RGBA formats with a depth buffer that a window can have, in the driver's order.
    virtual std::vector<PixelFormat> pixelFormats() const = 0;
    virtual bool offersMultisampling() const = 0;

    /// A context for a window that was created with that format; null when the driver refuses.
    virtual std::unique_ptr<GlContext> createContext(int pixelFormat, WindowIdSource window) = 0;
};

/// A window to draw in. Its pixel format is fixed when it is created.
struct GlWindow {
    std::shared_ptr<GlDisplay> display;
    int pixelFormat = 0;
    WindowIdSource id;
};

/// GLX on an X11 `Display*`, which must stay open as long as any of its contexts lives. It first
/// waits for `PreloadGlDriver` to end: nothing in the driver orders two threads that start it.
std::shared_ptr<GlDisplay> ConnectGlx(void* xDisplay);

/// A context on an off-screen surface, which needs no X server; null when the driver has none.
std::unique_ptr<GlContext> CreateWindowlessContext(int width, int height);

/// Loads the OpenGL driver for the off-screen surfaces on a thread of its own, as the window system
/// will load the same one for the first window's context. Loading takes longer than all else that
/// a first context needs, and it can go on while the window is being built. The driver stays
/// loaded until the program ends. Called on the thread that calls `ConnectGlx`.
void PreloadGlDriver();

/// Whether the preload has not returned yet. Nothing can end its thread, which may hold what the
/// driver's exit handlers wait for: the process must then end without running them.
bool GlDriverStillStarting();

} // namespace lumbrix
