/*
 * Puts GL contexts on X windows and PBuffers through GLX. `ConnectGlx` waits for the driver's
 * preload and builds a display object, which reads the window formats once and creates contexts
 * from their ids. A context made for a window can make further ones, each on a PBuffer of its own
 * and sharing its GL objects. Calls that create, bind or destroy GLX objects run inside
 * `WithoutXError`, because X reports their failure through a handler and not only through the
 * returned value.
 */
#include "platform/gl_context.h"
#include "platform/gl_driver_preload.h"
#include "platform/glx_config.h"
#include "platform/text.h"

#include <array>

namespace lumbrix {
namespace {

/// Runs GLX calls and says whether they went without an X error, which would otherwise end the
/// program.
template <class Calls>
bool WithoutXError(Display* display, Calls calls)
{
    // Static because Xlib takes a plain function as handler, so the lambda can capture nothing.
    // The handler also holds for the whole process, so calls on different threads must not
    // overlap.
    static bool failed = false;
    // X errors arrive late. This sync delivers those of earlier requests to the previous handler,
    // and the one after `calls` brings in its own errors while this handler is still set.
    XSync(display, False);
    failed = false;
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        failed = true;
        return 0;
    });
    calls();
    XSync(display, False);
    XSetErrorHandler(previous);
    return !failed;
}

/// A context on a window or on a PBuffer of its own, once `create` has succeeded.
class GlxContext : public GlContext {
public:
    // With an empty `windowId` the context draws to its PBuffer, which `createSurface` must then
    // have made.
    GlxContext(Display* xDisplay, GLXFBConfig format, WindowIdSource windowId = {})
        : display(xDisplay), config(format), window(std::move(windowId))
    {
    }

    ~GlxContext() override
    {
        // The context is released first, since GLX puts off destroying one that is still current.
        // Each handle is tested, so an object whose creation stopped halfway can be destroyed too.
        WithoutXError(display, [this] {
            if (context && glXGetCurrentContext() == context)
                glXMakeCurrent(display, None, nullptr);
            if (context)
                glXDestroyContext(display, context);
            if (pbuffer != None)
                glXDestroyPbuffer(display, pbuffer);
        });
    }

    bool create(GLXContext shared = nullptr)
    {
        const auto call = [&] {
            context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, shared, True);
        };
        // Both tests are needed: an X error can accompany a handle that is not null, and a null
        // handle can come without an X error.
        return WithoutXError(display, call) && context;
    }

    bool makeCurrent() override
    {
        // The window's id is asked for on every call, so a window that was replaced is picked up
        // here. While the source gives None, nothing is bound.
        const GLXDrawable drawable = window ? window() : pbuffer;
        if (drawable == None)
            return false;
        // This also spares each frame the two round trips to the X server that `WithoutXError`
        // makes.
        if (glXGetCurrentContext() == context && glXGetCurrentDrawable() == drawable)
            return true;
        bool made = false;
        return WithoutXError(display, [&] { made = glXMakeCurrent(display, drawable, context); }) &&
               made;
    }

    void swapBuffers() override
    {
        if (makeCurrent())
            glXSwapBuffers(display, glXGetCurrentDrawable());
    }

    bool offersPBuffers() const override { return !GlxPBufferConfigs(display, config).empty(); }

    PBuffer createPBuffer(int width, int height) override
    {
        PBuffer result;
        // The first candidate that gets both a surface and a context wins. If none does, `failure`
        // tells what stopped the last one tried; a success overwrites the whole result and with it
        // the failure of an earlier candidate.
        for (GLXFBConfig format : GlxPBufferConfigs(display, config)) {
            auto candidate = std::make_unique<GlxContext>(display, format);
            if (!candidate->createSurface(width, height))
                result.failure = PBuffer::Failure::NoSurface;
            else if (!candidate->create(context))
                result.failure = PBuffer::Failure::NoSharing;
            else {
                // The size is read back from GLX and not taken from the arguments, so the caller
                // learns what was really allocated.
                result = {.width = candidate->query(GLX_WIDTH),
                          .height = candidate->query(GLX_HEIGHT)};
                result.context = std::move(candidate);
                break;
            }
        }
        return result;
    }

private:
    /// Its contents are preserved, so it is never lost.
    bool createSurface(int width, int height)
    {
        // Some drivers report a size that they cannot draw into.
        GLint largest = 0;
        // This asks whichever context is current, as the new one does not exist yet. One must
        // therefore be current when a PBuffer is created.
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        if (width < 1 || height < 1 || width > largest || height > largest)
            return false;

        const std::array<int, 7> attributes{GLX_PBUFFER_WIDTH,
                                            width,
                                            GLX_PBUFFER_HEIGHT,
                                            height,
                                            GLX_PRESERVED_CONTENTS,
                                            True,
                                            None};
        const auto call = [&] { pbuffer = glXCreatePbuffer(display, config, attributes.data()); };
        return WithoutXError(display, call) && pbuffer != None;
    }

    int query(int attribute) const
    {
        unsigned value = 0;
        glXQueryDrawable(display, pbuffer, attribute, &value);
        return static_cast<int>(value);
    }

    Display* display;
    GLXFBConfig config;
    WindowIdSource window;
    GLXPbuffer pbuffer = None;
    GLXContext context = nullptr;
};

class GlxDisplay : public GlDisplay {
public:
    explicit GlxDisplay(Display* xDisplay) : display(xDisplay), formats(GlxWindowFormats(display))
    {
    }

    std::vector<PixelFormat> pixelFormats() const override { return formats; }

    bool offersMultisampling() const override
    {
        const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
        return extensions && Contains(extensions, "GLX_ARB_multisample");
    }

    std::unique_ptr<GlContext> createContext(int pixelFormat, WindowIdSource window) override
    {
        GLXFBConfig config = GlxConfigWithId(display, pixelFormat);
        if (!config)
            return nullptr;
        auto context = std::make_unique<GlxContext>(display, config, std::move(window));
        return context->create() ? std::move(context) : nullptr;
    }

private:
    // Must stay ahead of `formats`, whose initialiser reads it.
    Display* display;
    std::vector<PixelFormat> formats;
};

} // namespace

std::shared_ptr<GlDisplay> ConnectGlx(void* xDisplay)
{
    // Has to come before the display object is built, because its constructor already calls GLX.
    // The connection is never closed here, so the caller keeps it open for as long as the display
    // object and its contexts live.
    AwaitGlDriverPreload();
    return std::make_shared<GlxDisplay>(static_cast<Display*>(xDisplay));
}

} // namespace lumbrix
