/*
 * Records the shown model's animation to a file, through one exporter that both menu commands
 * share. Each command first asks for a file, which also checks that recording is possible. The GIF
 * command then opens the exporter's window, while the AVI command passes the path straight on.
 */
#include "app/commands.h"
#include "app/model_viewer.h"
#include "panes/export/animation_exporter.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "scene/scene.h"
#include "scene/video.h"

namespace lumbrix {
namespace {

/// Asks for the file of a recording, where one can be made.
std::optional<ChosenFile> AskRecordingFile(ModelViewer& frame, FileRequest request)
{
    if (!frame.scene().model())
        return std::nullopt;
    // Either extension is enough; only the lack of both refuses the recording.
    if (!videoSettings.supportFBO && !videoSettings.supportPBO) {
        ShowMessage(_("Error"),
                    _("This function is currently disabled for video cards that don't\nsupport the "
                      "FrameBufferObject or PixelBufferObject OpenGL extensions"));
        return std::nullopt;
    }
    // Set here for both commands, so their requests leave the folder out.
    request.folder = frame.captureFolder;
    return AskFileToSave(std::move(request));
}

void OnExportGif(ModelViewer& frame, CAnimationExporter& recorder)
{
    const auto chosen = AskRecordingFile(frame, {.caption = _("Save Animation"),
                                                 .wildcard = _("Animation") + "|*",
                                                 .defaultName = "filename"});
    if (!chosen)
        return;
    // The next recording dialog then opens in the folder chosen now.
    frame.captureFolder = chosen->path.parent_path();
    recorder.Init(chosen->path);
    recorder.CentreOnParent();
    recorder.Show();
}

void OnExportAvi(ModelViewer& frame, CAnimationExporter& recorder)
{
    if (const auto chosen = AskRecordingFile(frame, {.caption = _("Save AVI"),
                                                     .wildcard = _("animation (*.avi)|*.avi"),
                                                     .defaultName = "animation.avi"}))
        recorder.CreateAvi(chosen->path);
}

} // namespace

// The handlers keep a copy of the exporter's pointer and a reference to the frame, so both must
// live as long as the commands can run.
void AddRecordingCommands(ModelViewer& frame, Commands& commands)
{
    // It belongs to the frame.
    auto* const animExporter = new CAnimationExporter(frame, _("Animation Exporter"), {350, 220});
    commands.On(ids::ExportGIF, [&frame, animExporter] { OnExportGif(frame, *animExporter); });
    commands.On(ids::ExportAVI, [&frame, animExporter] { OnExportAvi(frame, *animExporter); });
}

} // namespace lumbrix
