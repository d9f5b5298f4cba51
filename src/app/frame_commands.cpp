/*
 * Binds the frame's general menu commands. Some are bound one by one; the camera views, canvas
 * sizes and panes come from tables, whose rows the handlers keep by reference. Handlers look up
 * the scene and its model when they run, so they act on what is shown at that moment. Setting a
 * canvas size works from the wanted canvas outwards to the size of the frame.
 */
#include "app/canvas_sizes.h"
#include "app/model_viewer.h"
#include "app/pane_table.h"
#include "data/settings.h"
#include "panes/anim_control.h"
#include "panes/controls.h"
#include "panes/file_control.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "scene/model/model.h"
#include "scene/video.h"
#include "scene/world/wmo.h"
#include "view/model_canvas.h"

namespace lumbrix {
namespace {

void OnExit(ModelViewer& frame)
{
    videoSettings.render = false;
    frame.canvas->Disable();
    frame.Close();
}

/// Degrees; a view without a tilt leaves the model's own.
struct CameraView {
    int id;
    float turn;
    std::optional<float> tilt;
};

constexpr CameraView CameraViews[] = {
    {ids::CameraFront, -90},
    {ids::CameraSide, 0},
    {ids::CameraBack, 90},
    {ids::CameraPerspective, -40, 20},
};

void OnCameraView(const Scene& scene, const CameraView& view)
{
    if (Model* model = scene.model()) {
        model->rot.y = view.turn;
        // A view without a tilt writes back the present value: after `CameraPerspective` has set
        // 20, `CameraFront` turns the model to -90 and leaves the tilt at 20.
        model->rot.x = view.tilt.value_or(model->rot.x);
    }
}

void OnBackgroundColor(Scene& scene)
{
    // Without a chosen colour the old one stays.
    scene.backgroundColour = AskColour(scene.backgroundColour).value_or(scene.backgroundColour);
    scene.drawBackground = false;
}

void OnDefaultDoodads(ModelViewer& frame, bool checked)
{
    // Kept even when no WMO is shown, since the menu's check mark reads it from here.
    frame.animControl->defaultDoodads = checked;
    if (WMO* wmo = frame.scene().wmo()) {
        wmo->showDefaultDoodads = checked;
        wmo->updateDoodadSet();
    }
}

} // namespace

/// The panes keep their sizes where the screen has room, so the canvas gets all that the frame
/// gains or loses.
void SetCanvasSize(ModelViewer& frame, const wxSize& size, const wxRect& screen)
{
    // The width is settled first, with the height still 0, because the growth of the animation
    // pane depends on it.
    wxSize given(std::min(size.x, frame.MakeRoomForCanvas(size.x, screen.width)), 0);
    const int outside = frame.GetSize().y - frame.canvas->GetClientSize().y;
    // What lies outside the canvas must fit on the screen too. With a screen 1080 high, 200
    // outside and a growth of 30, a wanted height of 1024 becomes 850.
    given.y = std::min(size.y, screen.height - outside - frame.AnimationPaneGrowth(given.x));

    // Measured between client areas, as `SetClientSize` expects, whereas `outside` above starts
    // from the whole frame with its title bar and borders.
    wxSize aroundCanvas = frame.GetClientSize() - frame.canvas->GetClientSize();
    aroundCanvas.y += frame.AnimationPaneGrowth(given.x);
    if (frame.IsMaximized())
        frame.Maximize(false);
    frame.SetClientSize(aroundCanvas + given);
    KeepWithin(frame, screen);
    if (given != size) {
        ShowMessage(_("Set Canvas Size"),
                    wxString::Format(_("The canvas is %i x %i, as large as the screen allows."),
                                     given.x, given.y));
    }
}

void AddFrameCommands(ModelViewer& frame, Commands& commands)
{
    commands.On(ids::Exit, [&frame] { OnExit(frame); });
    commands.On(ids::ResetLayout, [&frame] { frame.ResetLayout(); });
    commands.OnCheck(ids::InitialPoseOnly, modelExportInitOnly);
    commands.OnCheck(
        ids::DefaultDoodads, [&frame] { return frame.animControl->defaultDoodads; },
        [&frame](bool checked) { OnDefaultDoodads(frame, checked); });
    commands.On(ids::SaveFile, [&frame] { frame.fileControl->SaveBaseFile(); });
    commands.On(ids::BackgroundColour, [&frame] { OnBackgroundColor(frame.scene()); });

    for (const CameraView& view : CameraViews)
        commands.On(view.id, [&frame, &view] { OnCameraView(frame.scene(), view); });

    // The ids run on in the order of `CanvasSizes`: its third entry answers to `FirstCanvasSize` +
    // 2. The ids of the menu must keep that order.
    int sizeCommand = ids::FirstCanvasSize;
    for (const CanvasSize& size : CanvasSizes)
        commands.On(sizeCommand++, [&frame, &size] {
            SetCanvasSize(frame, {size.width, size.height}, ScreenArea(frame));
        });

    // The handlers refer to the rows, so the table has to outlive this call. A row whose
    // `showCommand` is 0 gets no command.
    for (const PaneRow& row : PaneTable()) {
        if (row.showCommand != 0)
            commands.On(row.showCommand, [&frame, &row] { frame.OpenPane(row.name); });
    }
}

} // namespace lumbrix
