/*
 * Runs the 3D view from the event loop: a timer advances the scene and asks for repaints, the
 * paint handler draws, and mouse and key events turn into navigation. GL state is set up late, by
 * the first paint or screenshot that finds `initialised` false; until then a tick only moves
 * `lastTime` on. The idle, timer and paint handlers share `eventsServed`, which leaves room for
 * idle work between frames. Sizes pass through InitView into `videoSettings`, where OnPaint reads
 * them.
 */
#include "view/model_canvas.h"

#include "data/random.h"
#include "export/recording/AVIGenerator.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "scene/frame_capture.h"
#include "scene/video.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

namespace lumbrix {
namespace {

constexpr int TimerId = 2000;
constexpr int TickMilliseconds = 10;

MouseState StateOf(const wxMouseEvent& event)
{
    return {.x = event.GetX(),
            .y = event.GetY(),
            .left = event.LeftIsDown(),
            .middle = event.MiddleIsDown(),
            .right = event.RightIsDown(),
            .shift = event.ShiftDown(),
            .control = event.ControlDown(),
            .alt = event.AltDown()};
}

// Polls the keys' present state instead of collecting events, so several held keys act together.
// The state is not tied to a window, which is why CheckMovement asks for the focus first.
HeldKeys ReadHeldKeys()
{
    return {.forward = wxGetKeyState(WXK_NUMPAD8),
            .back = wxGetKeyState(WXK_NUMPAD2),
            .turnLeft = wxGetKeyState(WXK_NUMPAD7),
            .turnRight = wxGetKeyState(WXK_NUMPAD9),
            .reset = wxGetKeyState(WXK_NUMPAD5),
            .strafeLeft = wxGetKeyState(WXK_NUMPAD4),
            .strafeRight = wxGetKeyState(WXK_NUMPAD6),
            .left = wxGetKeyState(WXK_LEFT),
            .right = wxGetKeyState(WXK_RIGHT),
            .up = wxGetKeyState(WXK_UP),
            .down = wxGetKeyState(WXK_DOWN)};
}

} // namespace

ModelCanvas::ModelCanvas(wxWindow* parent) : timer(this, TimerId), lastTime(ClockMilliseconds())
{
    Log("Creating OpenGL Canvas...");
    SeedRandom(lastTime);
    scene.openVideo = OpenVideo;
    if (!Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "ModelCanvas")) {
        constexpr const char* Failure = "Critcal Error: Unable to create a window to handle our "
                                        "OpenGL rendering.\n\tWon't be able to continue.";
        LogLine(Failure);
        throw std::runtime_error(Failure);
    }

    Log("Initiating OpenGL...");
    surface.create(*this);
    // Tells wxWidgets that OnPaint covers the whole area, so no background is erased between
    // frames.
    surface.window().SetBackgroundStyle(wxBG_STYLE_PAINT);
    surface.window().Bind(wxEVT_PAINT, &ModelCanvas::OnPaint, this);
    BindInput();
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { InitView(); });
    Bind(wxEVT_IDLE, [this](wxIdleEvent&) { eventsServed = true; });
    Bind(wxEVT_TIMER, &ModelCanvas::OnTimer, this, TimerId);
    timer.Start(TickMilliseconds);
    // Set last, so that a constructor that throws leaves no pointer to a dead canvas.
    theCanvas = this;
}

ModelCanvas::~ModelCanvas()
{
    theCanvas = nullptr;
}

void ModelCanvas::BindInput()
{
    wxWindow& window = surface.window();
    // wxWidgets sends a double click in place of the second press, so without these types the
    // second of two quick presses would be lost.
    for (const auto& type :
         {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        window.Bind(type, &ModelCanvas::OnMouse, this);
    window.Bind(wxEVT_KEY_DOWN, &ModelCanvas::OnKey, this);
}

void ModelCanvas::InitGL()
{
    // On failure `initialised` stays false, and the next paint or screenshot tries again.
    if (!videoSettings.SetCurrent())
        return;
    videoSettings.InitGL();
    initialised = true;
    InitView();
}

void ModelCanvas::InitView()
{
    surface.window().SetSize(GetClientSize());
    // The viewport counts device pixels: at a content scale of 2, a client area of 400 by 300
    // gives 800 by 600.
    const wxSize pixels = ToPhys(GetClientSize());
    videoSettings.xRes = pixels.x;
    videoSettings.yRes = pixels.y;
    if (initialised)
        videoSettings.Resize(pixels.x, pixels.y);
}

void ModelCanvas::Screenshot(const fs::path& path, int width, int height)
{
    if (!initialised)
        InitGL();
    InitView();
    SaveScreenshot(scene, path, width, height);
}

void ModelCanvas::OnPaint(wxPaintEvent&)
{
    // wxWidgets requires a paint handler to create this object even if nothing is drawn through
    // it.
    const wxPaintDC paint(&surface.window());
    if (!initialised)
        InitGL();
    // Docking may have given the window another X id since the last frame.
    if (!videoSettings.render || !videoSettings.SetCurrent())
        return;
    scene.Draw(videoSettings.xRes, videoSettings.yRes);
    videoSettings.SwapBuffers();
    eventsServed = false;
}

void ModelCanvas::OnTimer(wxTimerEvent&)
{
    // Time in which the view stood still, as during a recording, is not made up for.
    const std::uint32_t now = ClockMilliseconds();
    // Unsigned subtraction survives the counter's wrap: from 4294967290 to 4 it gives 10.
    const std::uint32_t elapsed = now - std::exchange(lastTime, now);
    if (!videoSettings.render || !initialised)
        return;

    CheckMovement(elapsed);
    scene.Tick(elapsed);
    // Where a frame takes longer than a tick, the next one is always due, and would keep the
    // layout and every other idle work of the program waiting for ever.
    if (eventsServed)
        surface.window().Refresh(false);
}

void ModelCanvas::CheckMovement(std::uint32_t milliseconds)
{
    if (surface.window().HasFocus())
        MoveByKeys(scene, ReadHeldKeys(), milliseconds);
}

void ModelCanvas::OnMouse(wxMouseEvent& event)
{
    if (!scene.model() && !scene.wmo() && !scene.adt())
        return;

    // A click takes the focus, without which CheckMovement ignores the keys.
    if (event.IsButton()) {
        surface.window().SetFocus();
        navigation.press(StateOf(event));
    } else if (event.Dragging()) {
        navigation.drag(StateOf(event));
    } else if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL) {
        navigation.wheel(StateOf(event), event.GetWheelRotation());
    }
}

void ModelCanvas::OnKey(wxKeyEvent& event)
{
    constexpr float Tenths = 10;

    // Codes below '0' turn negative, and letters and numpad keys give 10 or more, so neither
    // passes as a digit.
    const int digit = event.GetKeyCode() - '0';
    if (digit >= 0 && digit < Tenths && scene.model() && onAnimSpeed)
        onAnimSpeed(digit == 0 ? 1 : digit / Tenths);
    // The menus need their keys, but the arrows would move the focus out of the view.
    event.Skip(!event.IsKeyInCategory(WXK_CATEGORY_ARROW));
}

} // namespace lumbrix
