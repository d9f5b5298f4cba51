/*
 * Creates OpenGL contexts without a window, through EGL's surfaceless platform, each drawing into
 * a PBuffer of its own. The contexts use one display, which `SurfacelessDisplay` opens on first
 * use. `PreloadGlDriver` can open it ahead of time on another thread, and `AwaitGlDriverPreload`
 * waits for that with a time limit.
 */
#include "platform/gl_context.h"
#include "platform/gl_driver_preload.h"
#include "platform/log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <array>
#include <chrono>
#include <future>

namespace lumbrix {
namespace {

/// Far longer than a driver takes on a busy machine; one that hangs must not hang the window too.
constexpr std::chrono::seconds LongestPreload{10};

/// It stays initialised until the program ends: starting a driver is slow.
EGLDisplay SurfacelessDisplay()
{
    // A local static is initialised once, even across threads: a caller that arrives during the
    // preload waits here until it has finished. A failed start is remembered too and not tried
    // again.
    static EGLDisplay display = [] {
        EGLDisplay opened =
            eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        return eglInitialize(opened, nullptr, nullptr) ? opened : EGL_NO_DISPLAY;
    }();
    return display;
}

/// Null when the driver has none.
EGLConfig ChooseConfig(EGLDisplay display)
{
    // clang-format off
    constexpr std::array Wishes{EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                EGL_BUFFER_SIZE, 32,
                                EGL_ALPHA_SIZE, 8,
                                EGL_DEPTH_SIZE, 24,
                                EGL_NONE};
    // clang-format on
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when no config matches, so the count has to be checked as well.
    const bool found = eglChooseConfig(display, Wishes.data(), &config, 1, &count) && count > 0;
    return found ? config : nullptr;
}

// The handles start as EGL's "none" values, so the destructor can also clean up after a creation
// that stopped halfway.
class WindowlessContext : public GlContext {
public:
    static PBuffer Create(int width, int height, EGLContext shared)
    {
        auto made = std::make_unique<WindowlessContext>();
        EGLConfig config = ChooseConfig(made->display);
        // The bound API belongs to the calling thread and decides what `eglCreateContext` makes;
        // EGL's default is OpenGL ES.
        if (!config || !eglBindAPI(EGL_OPENGL_API))
            return {.failure = PBuffer::Failure::NoFormat};

        // Stays 0 if the query fails, so that no surface is tried and `NoSurface` is reported.
        EGLint largest = 0;
        eglGetConfigAttrib(made->display, config, EGL_MAX_PBUFFER_WIDTH, &largest);
        const std::array size{EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        if (width <= largest && height <= largest)
            made->surface = eglCreatePbufferSurface(made->display, config, size.data());
        if (made->surface == EGL_NO_SURFACE)
            return {.failure = PBuffer::Failure::NoSurface};

        // With `EGL_NO_CONTEXT` as `shared`, the new context stands alone.
        made->context = eglCreateContext(made->display, config, shared, nullptr);
        if (made->context == EGL_NO_CONTEXT)
            return {.failure = PBuffer::Failure::NoSharing};
        return {.context = std::move(made), .width = width, .height = height};
    }

    ~WindowlessContext() override
    {
        if (context != EGL_NO_CONTEXT) {
            // EGL puts off destroying a context that is still current, so it is released first.
            if (eglGetCurrentContext() == context)
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        if (surface != EGL_NO_SURFACE)
            eglDestroySurface(display, surface);
    }

    bool makeCurrent() override { return eglMakeCurrent(display, surface, surface, context); }
    void swapBuffers() override { eglSwapBuffers(display, surface); }
    bool offersPBuffers() const override { return true; }
    PBuffer createPBuffer(int width, int height) override { return Create(width, height, context); }

private:
    EGLDisplay display = SurfacelessDisplay();
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

/// Touched by one thread alone, the one that starts the preload and waits for it.
std::future<void>& DriverPreload()
{
    static std::future<void> preload;
    return preload;
}

} // namespace

std::unique_ptr<GlContext> CreateWindowlessContext(int width, int height)
{
    return WindowlessContext::Create(width, height, EGL_NO_CONTEXT).context;
}

void PreloadGlDriver()
{
    // The opened display stays in `SurfacelessDisplay`; the future only tells when it is ready.
    DriverPreload() = std::async(std::launch::async, [] { SurfacelessDisplay(); });
}

bool GlDriverStillStarting()
{
    const std::future<void>& preload = DriverPreload();
    // False when no preload was started, and again after `AwaitGlDriverPreload` has collected it.
    return preload.valid() &&
           preload.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void AwaitGlDriverPreload()
{
    std::future<void>& preload = DriverPreload();
    if (!preload.valid())
        return;
    // `get` empties the future, so later calls return at once. After a timeout it is kept, and
    // `GlDriverStillStarting` goes on answering for it.
    if (preload.wait_for(LongestPreload) == std::future_status::ready)
        preload.get();
    else
        Log("Warning: The OpenGL driver is still starting after {} s.", LongestPreload.count());
}

} // namespace lumbrix
