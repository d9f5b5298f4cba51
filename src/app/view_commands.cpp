/*
 * Binds command ids to actions on the scene, the canvas and the video settings. AddViewCommands
 * registers the handlers, whose lambdas keep references to the frame and its scene, so both must
 * live as long as the commands can run. A checkable command either pairs a function that reads its
 * state with one that changes it, or names a bool directly. The handlers that need an answer ask
 * for it in a dialog and act only if they get one, except that the sky is cleared beforehand.
 */
#include "app/commands.h"
#include "app/model_viewer.h"
#include "data/settings.h"
#include "panes/ids.h"
#include "panes/image_control.h"
#include "panes/prompts.h"
#include "scene/model/model.h"
#include "scene/sky_boxes.h"
#include "scene/video.h"
#include "view/model_canvas.h"
#include "view/wx_text.h"

namespace lumbrix {
namespace {

constexpr float ZoomStep = 0.5f;

bool HasSubject(const Scene& scene)
{
    return scene.model() || scene.wmo();
}

void OnScreenshot(ModelViewer& frame)
{
    if (!HasSubject(frame.scene()))
        return;
    // A cancelled question gives no path, and then neither the folder nor the counter changes.
    if (const std::optional<fs::path> path = AskScreenshotFile(frame.captureFolder)) {
        frame.captureFolder = path->parent_path();
        frame.canvas->Screenshot(*path);
        ++screenshotCounter;
    }
}

void OnSizedScreenshot(ModelViewer& frame)
{
    if (HasSubject(frame.scene()))
        frame.OpenPane("Screenshot");
}

// The folder goes in as the dialog's starting point and comes back as the folder of the chosen
// file.
void OnBackground(Scene& scene, bool checked, fs::path& folder)
{
    if (!checked) {
        // Unchecking only stops the drawing; nothing is unloaded here.
        scene.drawBackground = false;
        return;
    }
    const auto chosen = AskFileToOpen(
        {.caption = _("Load Background"),
         .wildcard = _("Bitmap Images (*.bmp)|*.bmp|TGA Images (*.tga)|*.tga|Jpeg Images "
                       "(*.jpg)|*.jpg|PNG Images (*.png)|*.png|AVI Video file(*.avi)|*.avi"),
         .folder = folder});
    if (!chosen)
        return;
    // Remembered before the file is loaded, so the next dialog opens there even if this load
    // fails.
    folder = chosen->path.parent_path();
    if (!scene.LoadBackground(chosen->path))
        throw std::runtime_error(FromWx(
            wxString::Format(_("Could not read the background from %s."), ToWx(chosen->path))));
}

void OnSkybox(Scene& scene, bool checked)
{
    // Every path starts from no sky, so cancelling the dialog below leaves the scene without one
    // instead of restoring the former.
    scene.ClearSky();
    scene.drawSky = false;
    if (!checked)
        return;

    const std::vector<std::string> names = SkyBoxNames();
    std::vector<wxString> choices;
    choices.reserve(names.size());
    for (const std::string& name : names)
        choices.push_back(ToWx(name));
    // The choices were filled in the order of the names, so one index serves both. The result of
    // LoadSky becomes the flag, and a load that returns false leaves the command unchecked.
    if (const std::optional<int> choice = AskChoice(_("Select a Sky Box"), _("Choose"), choices))
        scene.drawSky = scene.LoadSky(names[*choice]);
}

void ToggleBounds(const Scene& scene)
{
    if (Model* model = scene.model())
        model->showBounds = !model->showBounds;
}

} // namespace

void AddViewCommands(ModelViewer& frame, Commands& commands)
{
    Scene& scene = frame.scene();
    commands.On(ids::SaveScreenshot, [&frame] { OnScreenshot(frame); });
    commands.On(ids::SaveSizedScreenshot, [&frame] { OnSizedScreenshot(frame); });

    // The folder is held through a shared pointer because a lambda's own captures are const, and
    // so that copies of the handler share the folder last used. It starts as the configuration
    // file's.
    commands.OnCheck(
        ids::LoadBackground, [&scene] { return scene.drawBackground; },
        [&scene, folder = std::make_shared<fs::path>(configPath.parent_path())](bool checked) {
            OnBackground(scene, checked, *folder);
        });
    commands.OnCheck(
        ids::Skybox, [&scene] { return scene.drawSky; },
        [&scene](bool checked) { OnSkybox(scene, checked); });

    commands.OnCheck(ids::ShowGrid, scene.drawGrid);
    commands.OnCheck(ids::ShowMask, videoSettings.useMasking);
    commands.OnCheck(ids::UseModelCamera, scene.useCamera);
    commands.On(ids::ToggleBounds, [&scene] { ToggleBounds(scene); });
    commands.On(ids::ZoomIn, [&scene] { scene.Zoom(ZoomStep, false); });
    commands.On(ids::ZoomOut, [&scene] { scene.Zoom(-ZoomStep, false); });

    // The keys F1 to F3 use the slots of their numbers.
    for (int slot = 1; slot < Scene::ViewSlotCount; ++slot) {
        // Slot 1 belongs to the first id and slot 3 to the first id plus 2, so the ids of each
        // kind must be consecutive. The slot is captured by value, since the handlers run after
        // the loop has ended.
        commands.On(ids::SaveView1 + slot - 1, [&scene, slot] { scene.SaveView(slot); });
        commands.On(ids::LoadView1 + slot - 1, [&scene, slot] { scene.LoadView(slot); });
    }
}

} // namespace lumbrix
