// These tests need an X server.

#include "scene/RenderTexture.h"
#include "scene/texture.h"
#include "support/gl_fixture.h"

// Last, since X11's macros collide with names in the headers above.
#include <GL/glx.h>

namespace lumbrix::test {
namespace {

constexpr int Side = 16;

/// It stays open: closing it unloads the driver, whose own memory would then count as leaked.
Display* Connection()
{
    static Display* connection = XOpenDisplay(nullptr);
    return connection;
}

// Every test opens its own window on the shared connection. `start` has to come before any GL
// call, since it picks the format, hands the window to `videoSettings` and then sets up GL.
class Glx : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(x, nullptr) << "There is no X server.";
        display = ConnectGlx(x);
        videoSettings = {};
    }

    // This runs before the members are destroyed. The handle in `videoSettings` holds a function
    // that reads `window` through `this`, so it must be dropped while the fixture still exists.
    ~Glx() override { videoSettings = {}; }

    void createWindow(int format)
    {
        // GLX expects the list to end with None. An id names a single configuration, which is why
        // the first element is the right one.
        const std::array<int, 3> wish{GLX_FBCONFIG_ID, format, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(x, DefaultScreen(x), wish.data(), &count);
        XVisualInfo* visual = glXGetVisualFromFBConfig(x, configs[0]);
        const Window root = DefaultRootWindow(x);
        // The visual may differ from the root window's, and such a window cannot inherit its
        // parent's colormap.
        XSetWindowAttributes attributes{.override_redirect = True,
                                        .colormap =
                                            XCreateColormap(x, root, visual->visual, AllocNone)};
        window = XCreateWindow(x, root, 0, 0, Side, Side, 0, visual->depth, InputOutput,
                               visual->visual, CWColormap | CWOverrideRedirect, &attributes);
        XFree(visual);
        XFree(configs);
    }

    void start(const DisplayMode& mode)
    {
        videoSettings = {};
        videoSettings.curMode = mode;
        openWindow();
        // The second round asks for the format again, and `window` then names the second window.
        if (videoSettings.recreateWindow)
            openWindow();
        videoSettings.InitGL();
    }

    Display* x = Connection();
    std::shared_ptr<GlDisplay> display;
    Window window = None;

private:
    void openWindow()
    {
        const int format = videoSettings.FormatForNewWindow(*display);
        createWindow(format);
        // A function instead of the id itself lets the handle see a later change of `window`.
        videoSettings.SetHandle({display, format, [this] { return window; }});
    }
};

TEST_F(Glx, AWindowCapturesWithAlphaThroughAPBuffer)
{
    // No multisampled mode: Mesa itself leaks a buffer with it.
    for (const DisplayMode& mode :
         {DisplayMode{}, DisplayMode{.alphaBits = 8}, DisplayMode{.doubleBuffer = false}}) {
        start(mode);
        ASSERT_TRUE(videoSettings.render && videoSettings.supportPBO);
        EXPECT_EQ(GlInteger(GL_ALPHA_BITS), videoSettings.curMode.alphaBits);
        EXPECT_GE(GlInteger(GL_DEPTH_BITS), 24);

        // 30 by 20 is more than the window of 16 by 16 could hold, and the one transparent pixel
        // shows whether alpha survives.
        Image picture = Quadrants(30, 20);
        picture.at(3, 3).a = 0;
        const TextureRef texture("", picture);
        RenderTexture target;
        ASSERT_TRUE(target.Init(30, 20, false) && target.BeginRender());
        EXPECT_NE(glXGetCurrentDrawable(), window);
        glViewport(0, 0, 30, 20);
        glClear(GL_DEPTH_BUFFER_BIT);
        texture.bind();
        DrawSquare();
        EXPECT_THAT(ReadPixels(30, 20), LooksLike(picture));

        target.EndRender();
        EXPECT_EQ(glXGetCurrentDrawable(), window);
        EXPECT_FALSE(target.Init(1 << 20, 16, false));
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
}

TEST_F(Glx, TheContextFollowsItsWindowToANewIdWithItsTextures)
{
    start({});
    const TextureRef texture("", Quadrants());
    // `std::exchange` clears `window` before the old one is destroyed, so the handle reports None
    // and the context cannot be made current.
    XDestroyWindow(x, std::exchange(window, None));
    EXPECT_FALSE(videoSettings.SetCurrent());

    // The format stays the same because a context binds only to a drawable with a compatible
    // configuration. The old texture, read back below, shows that the context itself was kept.
    createWindow(videoSettings.pixelFormat);
    ASSERT_TRUE(videoSettings.SetCurrent());
    videoSettings.SwapBuffers();

    EXPECT_EQ(glXGetCurrentDrawable(), window);
    EXPECT_EQ(texture.pixels(), Quadrants());
}

} // namespace
} // namespace lumbrix::test
