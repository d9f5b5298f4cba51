/*
 * Drives the global video settings with an invented display, whose list of formats and failures a
 * test can choose, while real windowless contexts do the GL work. The fixture opens a window as
 * the canvas would, and opens another if the settings ask for it. From there the tests check the
 * chosen format, the logged errors and the behaviour of a faulty PBuffer. The remaining tests need
 * no invented display: they cover the detection of capabilities and the GL state set by Resize and
 * InitGL.
 */
#include "platform/text.h"
#include "scene/RenderTexture.h"
#include "support/gl_fixture.h"
#include "support/log_capture.h"

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

// Numbered from 1, so that a refusedFormat of 0 refuses none of them.
enum FormatId { Lean = 1, WithAlpha, Stencilled, Multisampled, Slow };

/// A windowless context whose PBuffers go wrong as a test says.
class FaultyContext : public GlContext {
public:
    explicit FaultyContext(std::unique_ptr<GlContext> context) : real(std::move(context)) {}

    bool makeCurrent() override { return real->makeCurrent(); }
    void swapBuffers() override {}
    bool isLost() const override { return lost; }
    bool offersPBuffers() const override { return true; }

    // Halves the width, so a request for 40 yields 20, and wraps the new context in one that
    // reports itself lost. The window's own context stays usable, which lets a test see what
    // happens when only the target fails.
    PBuffer createPBuffer(int width, int height) override
    {
        PBuffer made = real->createPBuffer(width / 2, height);
        auto context = std::make_unique<FaultyContext>(std::move(made.context));
        context->lost = true;
        made.context = std::move(context);
        return made;
    }

private:
    std::unique_ptr<GlContext> real;
    bool lost = false;
};

// Offers the formats below in their listed order and builds the same 8 x 8 windowless context for
// any of them but the refused one. Tests change its fields before they call start().
struct InventedDisplay : GlDisplay {
    std::vector<PixelFormat> pixelFormats() const override { return formats; }
    bool offersMultisampling() const override { return multisampling; }

    std::unique_ptr<GlContext> createContext(int pixelFormat, WindowIdSource) override
    {
        if (pixelFormat == refusedFormat)
            return nullptr;
        return std::make_unique<FaultyContext>(CreateWindowlessContext(8, 8));
    }

    std::vector<PixelFormat> formats{
        {Stencilled, {.zBuffer = 24, .stencilBits = 8}},
        {Multisampled, {.zBuffer = 24, .aaSamples = 4, .sampleBuffer = true}},
        {WithAlpha, {.alphaBits = 8, .zBuffer = 24}},
        {Lean, {.zBuffer = 24}},
        {Slow, {.zBuffer = 24, .hwAcc = NoAcceleration}},
    };
    bool multisampling = true;
    int refusedFormat = 0;
};

class Video : public testing::Test {
protected:
    Video() { videoSettings = {}; }
    // The handle carries a lambda that reads this fixture's windowId, so the settings are reset
    // before the members are destroyed.
    ~Video() override { videoSettings = {}; }

    /// Does what the canvas does; returns the format of each window that it takes.
    std::vector<int> start(const DisplayMode& mode)
    {
        // Starting from fresh settings lets one test call start() repeatedly without carrying over
        // a mode or a context.
        videoSettings = {};
        videoSettings.curMode = mode;
        std::vector<int> windows{openWindow()};
        // Set while the first window is handled, when the mode wanted needs another format; a
        // window's pixel format cannot be changed once set.
        if (videoSettings.recreateWindow)
            windows.push_back(openWindow());
        return windows;
    }

    std::shared_ptr<InventedDisplay> display = std::make_shared<InventedDisplay>();
    unsigned long windowId = 1;
    LogCapture log;

private:
    int openWindow()
    {
        const int format = videoSettings.FormatForNewWindow(*display);
        // The id is read through the lambda when it is asked for, so a test can set windowId to 0
        // beforehand.
        videoSettings.SetHandle({display, format, [this] { return windowId; }});
        return format;
    }
};

TEST_F(Video, TakesASecondWindowOnlyForAnotherFormatThanThePlainOne)
{
    // The first window always gets WithAlpha, and a second follows only where the mode leads
    // elsewhere. Two samples are met by the format with four, while 48 colour bits, which no
    // format offers, leave the first window in place.
    const std::vector<std::pair<DisplayMode, std::vector<int>>> cases{
        {{}, {WithAlpha, Lean}},
        {{.alphaBits = 8}, {WithAlpha}},
        {{.aaSamples = 2}, {WithAlpha, Multisampled}},
        {{.stencilBits = 8}, {WithAlpha, Lean}},
        {{.accumBits = 64, .hwAcc = NoAcceleration}, {WithAlpha, Slow}},
        {{.colourBits = 48}, {WithAlpha}},
    };
    for (const auto& [mode, windows] : cases) {
        EXPECT_EQ(start(mode), windows);
        EXPECT_TRUE(videoSettings.render);
    }

    display->multisampling = false;
    // The format with samples is still listed, but without multisampling the wish for four is
    // dropped.
    EXPECT_EQ(start({.aaSamples = 4}).back(), Lean);
}

TEST_F(Video, ACompatibleModeBecomesCurrentWithTheDriversValues)
{
    start({});
    GlContext* running = videoSettings.context();
    ASSERT_EQ(videoSettings.displayModes.size(), display->formats.size());

    EXPECT_TRUE(videoSettings.GetCompatibleWinMode({.aaSamples = 2}));
    // No format has 16 samples, and the refusal must leave the mode chosen just before untouched,
    // as the next checks show.
    EXPECT_FALSE(videoSettings.GetCompatibleWinMode({.aaSamples = 16}));

    EXPECT_EQ(videoSettings.curModeIndex, 1);
    // The current mode holds the four samples of the format, not the two asked for.
    EXPECT_EQ(videoSettings.curMode, display->formats[1].mode);
    // Choosing a mode does not replace the running context.
    EXPECT_EQ(videoSettings.context(), running);
}

TEST_F(Video, AFailureIsLoggedAndStopsTheDrawing)
{
    const auto expectFailure = [&](const char* line) {
        log.text.clear();
        start({});
        // Both calls must cope with a missing context, as a failed start leaves none.
        videoSettings.InitGL();
        videoSettings.SwapBuffers();
        EXPECT_THAT(log.text, HasSubstr(line));
        EXPECT_FALSE(videoSettings.SetCurrent());
        EXPECT_FALSE(videoSettings.render);
    };
    // Lean is the format of the second window, so here the first one still succeeds; refusing
    // WithAlpha below fails at the first.
    display->refusedFormat = Lean;
    expectFailure("Error: Failed To Create OpenGL Context.");
    display->refusedFormat = WithAlpha;
    expectFailure("Error: Failed To Get OpenGL Context.\nError: GLEW failed to initialise.");
    display->formats.clear();
    expectFailure("Error: Failed To Accquire PixelFormat.");
    // The list of formats is still empty, so the missing device context has to be reported in
    // spite of that second fault.
    windowId = 0;
    expectFailure("Error: Failed To Get Device Context.");
}

TEST_F(Video, AShrunkenOrLostPBufferIsReported)
{
    start({});
    RenderTexture target;
    ASSERT_TRUE(target.Init(40, 10, false));
    EXPECT_EQ(target.width, 20);
    EXPECT_THAT(log.text, HasSubstr("Image likely to come out distorted."));

    EXPECT_FALSE(target.BeginRender());
    EXPECT_THAT(log.text, HasSubstr("OGL Error: The PixelBuffer was lost!"));
    // 8 is the width of the windowless context, so the window is current again after the failure.
    EXPECT_EQ(CurrentViewport().width, 8);
}

TEST(GlCapabilities, Version2BringsAnyTextureSizeAndShadersNeedBothKindsOfProgram)
{
    // Stands in for the driver's extension query: it reports support when the names asked for
    // contain the given part. "_program" therefore matches both kinds of program, and
    // "vertex_program" just one.
    const auto only = [](std::string_view part) {
        return [part](const char* names) { return Contains(names, part); };
    };
    EXPECT_TRUE(DetectCapabilities("2.1 Mesa", only("_program")).supportNPOT);
    EXPECT_FALSE(DetectCapabilities("1.5.3", only("_program")).supportNPOT);
    EXPECT_TRUE(DetectCapabilities("1.5.3", only("non_power")).supportNPOT);
    EXPECT_TRUE(DetectCapabilities("1.5.3", only("_program")).supportShaders);
    EXPECT_FALSE(DetectCapabilities("2.1", only("vertex_program")).supportShaders);
}

using VideoState = GlTest;

TEST_F(VideoState, ResizeShowsTheFieldOfViewWithSquarePixels)
{
    videoSettings.fov = 90;
    const auto draw = [] {
        videoSettings.Resize(80, 40);
        glTranslatef(0, 0, -2);
        DrawSquare();
    };
    // At 90 degrees and a distance of 2, the view is 2 x 2 x tan 45 = 4 units high, so 40 pixels
    // give 10 to a unit. The square spans 2 units and measures 20 pixels both ways.
    const Patch square = FindDrawn(Render(draw, 80, 40));
    EXPECT_EQ(std::pair(square.width(), square.height()), std::pair(20, 20));

    videoSettings.Resize(80, 0);
    // A height of 0 becomes 1, which keeps the aspect ratio from dividing by zero.
    EXPECT_EQ(CurrentViewport().height, 1);
}

TEST_F(VideoState, InitGlLogsAPendingErrorAndSwitchesTheArraysByCapability)
{
    const LogCapture log;
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    videoSettings.supportVBO = false;
    // Not a capability that can be enabled, so GL records an invalid enum, 0x500, and keeps it
    // until someone asks. InitGL finds it and logs it.
    glEnable(GL_RGBA);

    videoSettings.InitGL();

    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_THAT(log.text, HasSubstr("OpenGL Error: VideoSettings::InitGL : video.cpp :[0x500] : "));
}

} // namespace
} // namespace lumbrix::test
