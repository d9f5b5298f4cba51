/*
 * Chooses a pixel format, opens a GL context of it and keeps the driver's strings, capabilities
 * and display modes next to it. With a window, `SetHandle` first opens a plain context, since GLEW
 * needs a current one to read capabilities, and then lets `SetMode` swap it for the format that
 * `curMode` asks for. If the window was made with another format, `SetMode` leaves no context
 * behind and asks for a new window, whose `SetHandle` skips the plain stage. `StartWindowless`
 * does without formats and modes.
 */
#include "scene/video.h"

#include "platform/log.h"
#include "scene/gl.h"

#include <algorithm>

namespace lumbrix {
namespace {

/// Asks for so little that every driver has something near it.
constexpr DisplayMode PlainMode{.colourBits = 16, .alphaBits = 1, .zBuffer = 16};

// What Windows' own software renderer calls itself. `InitGlew` compares the whole string, so a
// longer name that contains it counts as hardware.
constexpr std::string_view SoftwareRenderer = "GDI Generic";
constexpr double NearPlane = 0.1;
constexpr double FarPlane = 640.0;
constexpr float Shininess = 18.0f;
// With 8-bit alpha, 230 passes the test (230 / 255 = 0.902) and 229 does not (0.898).
constexpr float AlphaTestReference = 0.9f;

int PlainFormat(const GlDisplay& display)
{
    return NearestPixelFormat(display.pixelFormats(), PlainMode).value_or(PixelFormat{}).id;
}

/// Whether the list of display modes shows the two as the same.
bool LookAlike(DisplayMode a, const DisplayMode& b)
{
    // `a` is a copy, so giving it the other's accumulation and stencil bits leaves both fields out
    // of the comparison and the caller's mode intact.
    a.accumBits = b.accumBits;
    a.stencilBits = b.stencilBits;
    return a == b;
}

std::string GlString(GLenum name)
{
    // Null without a current context, and a std::string must not be built from null.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

int VideoSettings::FormatForNewWindow(const GlDisplay& display) const
{
    return recreateWindow ? pixelFormat : PlainFormat(display);
}

void VideoSettings::SetHandle(GlWindow newWindow)
{
    window = std::move(newWindow);
    if (!recreateWindow) {
        CreateContext();
        // The order counts: `InitGlew` sets `supportWGLPixelFormat`, and the list has to be filled
        // before `GetCompatibleWinMode` can look up `curModeIndex` in it.
        if (!glewInitialised && InitGlew() && supportWGLPixelFormat) {
            EnumDisplayModes();
            GetCompatibleWinMode(curMode);
        }
    }
    if (hasHardware && supportWGLPixelFormat)
        SetMode();
}

bool VideoSettings::StartWindowless(int width, int height)
{
    Release();
    window = {};
    glContext = CreateWindowlessContext(width, height);
    if (!SetCurrent() || !InitGlew())
        return false;
    xRes = width;
    yRes = height;
    InitGL();
    return true;
}

bool VideoSettings::OpenContext()
{
    glContext = window.display->createContext(pixelFormat, window.id);
    render = glContext != nullptr;
    SetCurrent();
    return render;
}

bool VideoSettings::CreateContext()
{
    render = false;
    if (!window.display)
        return false;
    Release();

    pixelFormat = PlainFormat(*window.display);
    // Each test relies on the ones before it, so a context is opened only on a surface whose
    // window was made with this very format. In the other cases `render` stays false.
    if (!hasSurface())
        Log("Error: Failed To Get Device Context.");
    else if (pixelFormat == 0)
        Log("Error: Failed To Accquire PixelFormat.");
    else if (pixelFormat != window.pixelFormat)
        Log("Error: Failed To SetPixelFormat.");
    else if (!OpenContext())
        Log("Error: Failed To Get OpenGL Context.");
    return render;
}

void VideoSettings::SetMode()
{
    if (!window.display)
        return;
    // From here on there is no context, so a return before one is opened leaves `render` false.
    Release();
    if (!hasSurface()) {
        Log("Error: Can't Create A GL Device Context.");
        return;
    }

    // Relaxed in a copy, so that `curMode` keeps what was asked for.
    DisplayMode wanted = curMode;
    wanted.stencilBits = 0;
    if (wanted.hwAcc == NoAcceleration)
        wanted.accumBits = 0;
    if (!supportAntiAlias)
        wanted.aaSamples = 0;
    const auto format = ChoosePixelFormat(window.display->pixelFormats(), wanted);
    if (!format) {
        CreateContext();
        return;
    }

    // Stored before the comparison, because `FormatForNewWindow` hands out this id once
    // `recreateWindow` is raised.
    pixelFormat = format->id;
    if (pixelFormat != window.pixelFormat)
        recreateWindow = true;
    else if (!OpenContext())
        Log("Error: Failed To Create OpenGL Context.");
}

bool VideoSettings::GetCompatibleWinMode(DisplayMode wanted)
{
    if (!hasHardware)
        return false;
    if (!hasSurface()) {
        Log("Error: Attempted to Get a Compatible Window Mode Without a Valid Window");
        return false;
    }
    const auto format = ChoosePixelFormat(window.display->pixelFormats(), wanted);
    if (!format)
        return false;

    pixelFormat = format->id;
    curMode = format->mode;
    // The first mode that looks the same wins; if none does, `curModeIndex` keeps its value.
    const auto listed = std::ranges::find_if(
        displayModes, [this](const DisplayMode& mode) { return LookAlike(mode, curMode); });
    if (listed != displayModes.end())
        curModeIndex = static_cast<int>(listed - displayModes.begin());
    return true;
}

void VideoSettings::EnumDisplayModes()
{
    if (!hasHardware)
        return;
    if (!hasSurface()) {
        Log("Error: Unable to enumerate display modes.  Invalid HDC.");
        return;
    }
    const std::vector<PixelFormat> formats = window.display->pixelFormats();
    if (formats.empty()) {
        Log("Error: Could not find any display modes.  Video Card might not support the function.");
        // Makes `SetHandle` skip `SetMode`, so the plain context stays.
        hasHardware = false;
        return;
    }
    displayModes.clear();
    for (const PixelFormat& format : formats)
        displayModes.push_back(format.mode);
}

bool VideoSettings::InitGlew()
{
    // A windowless context has no GLX, but the GL's own entry points are loaded by then.
    GLenum result = glContext ? glewInit() : GLEW_ERROR_NO_GL_VERSION;
    if (result == GLEW_ERROR_NO_GLX_DISPLAY)
        result = GLEW_OK;
    if (result != GLEW_OK) {
        Log("Error: GLEW failed to initialise.\n\tGLEW Error: {}\n",
            reinterpret_cast<const char*>(glewGetErrorString(result)));
        return false;
    }
    Log("Info: GLEW successfully initiated.\n");

    vendor = GlString(GL_VENDOR);
    version = GlString(GL_VERSION);
    renderer = GlString(GL_RENDERER);
    // Replaces the inherited flags as a whole, so the three that depend on the context and the
    // window have to be set after it.
    GlCapabilities::operator=(DetectCapabilities(version, glewIsSupported));
    supportPBO = glContext->offersPBuffers();
    supportWGLPixelFormat = window.display != nullptr;
    supportAntiAlias = window.display && window.display->offersMultisampling();

    Log("Video Renderer: {}", renderer);
    Log("Video Vendor: {}", vendor);
    Log("Driver Version: {}", version);
    hasHardware = renderer != SoftwareRenderer;
    if (!hasHardware)
        Log("\tWarning: Running in software mode, this is not enough. Please try updating your "
            "video drivers.");
    LogCapabilities(*this);
    if (supportRectangle)
        Log("Max Rectangle Texture Size Supported: {}",
            GlInteger(GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB));
    Log("Max Texture Size Supported: {}\n", GlInteger(GL_MAX_TEXTURE_SIZE));
    glewInitialised = true;
    return true;
}

void VideoSettings::InitGL() const
{
    if (!glewInitialised)
        return;
    LogGlError("VideoSettings::InitGL");

    const bool drawsArrays = supportDrawRangeElements && supportVBO;
    for (const GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
        (drawsArrays ? glEnableClientState : glDisableClientState)(array);
    if (supportAntiAlias && curMode.aaSamples > 0)
        glEnable(GL_MULTISAMPLE);

    // Each choice copies the current colour into that part of the material; the last keeps
    // following it.
    glEnable(GL_COLOR_MATERIAL);
    for (const GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_EMISSION, GL_SPECULAR})
        glColorMaterial(GL_FRONT_AND_BACK, part);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Shininess);

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glAlphaFunc(GL_GEQUAL, AlphaTestReference);
    // Equality passes, so a further pass over the same triangles is not rejected by the depth of
    // the first.
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Rows are read back without padding: five RGB pixels of one byte a channel take 15 bytes, not
    // 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    LogGlError("VideoSettings::InitGL");
}

void VideoSettings::Resize(int width, int height) const
{
    // A height of 0 would divide by zero in the aspect ratio.
    height = std::max(height, 1);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, static_cast<double>(width) / height, NearPlane, FarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void VideoSettings::SwapBuffers()
{
    if (glContext)
        glContext->swapBuffers();
}

bool VideoSettings::SetCurrent()
{
    const bool current = glContext && glContext->makeCurrent();
    render = render || current;
    return current;
}

void VideoSettings::Release()
{
    render = false;
    glContext.reset();
}

} // namespace lumbrix
