/*
 * Turns each entry of a table of file formats into a menu command that asks for a path and writes
 * the shown object there. A format with a WMO writer prefers the scene's WMO; otherwise the model
 * is written. The posing player stands still from before the file dialog until the writer is done,
 * and the attachment tree is posed just before writing. Export errors end here in a message box,
 * while file errors are logged and passed on to the caller of the command.
 */
#include "app/commands.h"
#include "app/model_viewer.h"
#include "data/tables.h"
#include "export/export_error.h"
#include "export/export_formats.h"
#include "export/export_textures.h"
#include "export/fbx/modelexport_fbx.h"
#include "export/lightwave/modelexport_lwo.h"
#include "export/m3/modelexport_m3.h"
#include "export/model_info/model_info.h"
#include "export/modelexport_3ds.h"
#include "export/modelexport_ms3d.h"
#include "export/modelexport_obj.h"
#include "export/ogre/modelexport_ogre.h"
#include "export/x3d/modelexport_x3d.h"
#include "panes/anim_control.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/world/wmo.h"
#include "view/wx_text.h"

namespace lumbrix {
namespace {

// What a model writer gets for one export. It refers to the scene and does not own it, so it must
// not outlive the command that made it.
struct Job {
    // Dereferences without a check. `OnExport` calls `writeModel` only when it found no WMO to
    // write, and by then it has returned if there is no model either.
    Model& model() const { return *scene.model(); }

    Scene& scene;
    fs::path path;
    ExportOptions options;
};

// Hands back the answer as typed, not parsed as a number; `max` only goes into the question.
// Nothing is returned when `AskText` gives no answer.
std::optional<std::string> AskKeyFrameRate(int max, const std::string& proposal)
{
    const std::optional<wxString> text =
        AskText(_("Export X3D animation"),
                wxString::Format(_("Number of key frames per second to be used (max. %i):"), max),
                ToWx(proposal));
    return text ? std::optional(FromWx(*text)) : std::nullopt;
}

// Given to the Milkshape writer as a callback. The counts are cast because `%i` takes an int,
// which `std::size_t` is not.
void TellOfLargeMilkshape(std::size_t vertices, std::size_t widelyRead)
{
    ShowMessage(_("Export Model..."),
                wxString::Format(_("The file holds %i vertices. It was written, but some programs, "
                                   "assimp among them, open a Milkshape file only up to %i "
                                   "vertices."),
                                 static_cast<int>(vertices), static_cast<int>(widelyRead)),
                MessageIcon::Information);
}

void ExportFBX(const Job& job)
{
    const std::optional<wxString> animation =
        AskText(_("Select animation to export"),
                _("Please input the animation name:\r\n(Keep empty means all animations)"));
    // An empty answer is still an answer and goes on to the writer; only a missing one ends the
    // export, with nothing written.
    if (!animation)
        return;
    try {
        ExportM2toFBX(job.model(), job.path, job.options, FromWx(*animation));
    } catch (const FileError& error) {
        // As an `ExportError` the failure reaches the user through the message box in `Write`,
        // which would only log a `FileError` and throw it again.
        throw ExportError(Translatable("Error"),
                          Translatable("An error occurred while saving the scene..."),
                          error.what());
    }
}

/// `ExportFormatTable` says for which kinds of object each is offered.
struct Exporter {
    int menuId;
    // Appended to the proposed file name as it stands, so it starts with a dot and may have two
    // parts, like ".mesh.xml".
    const char* extension;
    const char* wildcard;
    void (*writeModel)(const Job&);
    // Null for a format that takes models only; `OnExport` then ignores the scene's WMO and looks
    // for a model.
    void (*writeWMO)(const WMO&, const fs::path&, const ExportOptions&) = nullptr;
    /// What the log calls the object.
    const char* modelKind = "model";
    const char* wmoKind = "model";
};

// The menu handlers keep references to these entries, which the array's static lifetime allows.
// The lambdas capture nothing, as they must to convert to plain function pointers.
constexpr Exporter Exporters[] = {
    {ids::ExportLightwave, ".lwo", "Lightwave (*.lwo)|*.lwo",
     [](const Job& job) { ExportM2toLWO(job.scene.root, job.model(), job.path, job.options); },
     ExportWMOtoLWO, "M2 model", "WMO model"},
    {ids::ExportOBJ, ".obj", "Wavefront (*.obj)|*.obj",
     [](const Job& job) { ExportM2toOBJ(job.model(), job.path, job.options); }, ExportWMOtoOBJ},
    {ids::ExportMilkshape, ".ms3d", "Milkshape 3D (*.ms3d)|*.ms3d",
     [](const Job& job) {
         ExportM2toMS3D(job.model(), job.scene.root, job.path, job.options, TellOfLargeMilkshape);
     }},
    {ids::Export3DS, ".3ds", "3D Studio Max (*.3ds)|*.3ds",
     [](const Job& job) { ExportM2to3DS(job.model(), job.path, job.options); }},
    {ids::ExportX3D, ".x3d", "X3D (*.x3d)|*.x3d",
     [](const Job& job) { ExportM2toX3D(job.model(), job.path, job.options, AskKeyFrameRate); }},
    {ids::ExportXHTML, ".xhtml", Translatable("Embedded X3D in XHTML (*.xhtml)|*.xhtml"),
     [](const Job& job) { ExportM2toXHTML(job.model(), job.path, job.options, AskKeyFrameRate); }},
    {ids::ExportOgre, ".mesh.xml", "Ogre XML (*.mesh.xml)|*.mesh.xml",
     [](const Job& job) { ExportM2toOgreXml(job.model(), job.path, job.options); }},
    {ids::ExportM3, ".m3", "Galvorn II (*.m3)|*.m3",
     [](const Job& job) { ExportM2toM3(job.model(), job.path, job.options); }},
    {ids::ExportFBX, ".fbx", "FBX (*.fbx)|*.fbx", ExportFBX},
};

/// The player whose pose is exported; null when it is the rest pose.
AnimPlayer* PosingPlayer(const Scene& scene)
{
    // With `modelExportInitOnly` set, `OnExport` thus neither pauses a player nor adds a pose to
    // the file name. Otherwise the player is that of `theSelectedModel`, though the scene must
    // have a model too.
    return !modelExportInitOnly && scene.model() && theSelectedModel
               ? theSelectedModel->animPlayer.get()
               : nullptr;
}

/// Such as "_[3]_Walk_500".
std::string PoseSuffix(const Model& model)
{
    const int anim = model.currentAnim();
    std::string name = animdb.nameOf(static_cast<int>(model.anims[anim].animID), "Unknown");
    // A slash in the animation's name would split the proposed file name into a folder and a file.
    std::ranges::replace(name, '/', '_');
    return fmt::format("_[{}]_{}_{}", anim, name, model.animPlayer->frame);
}

/// Brings the vertices up to their players' frames, which a view that is not painted lags behind.
void PoseTree(const Attachment& node)
{
    // A node without a model or a player is passed over, but its children are still visited.
    if (Model* model = node.model(); model && model->animPlayer)
        model->pose({model->currentAnim(), model->animPlayer->frame});
    for (const auto& child : node.children())
        PoseTree(*child);
}

// After an `ExportError` this returns normally, so the caller cannot tell it from success; a
// `FileError` leaves it as an exception.
void Write(const fs::path& path, const std::function<void()>& write)
{
    try {
        write();
    } catch (const FileError&) {
        LogUnwritable(path);
        throw;
    } catch (const ExportError& error) {
        Log("{} {}", error.text, error.what());
        // `Trim` removes the line break that would be left at the end when `what()` is empty.
        ShowMessage(wxGetTranslation(error.caption),
                    (wxGetTranslation(error.text) + "\n" + ToWx(error.what())).Trim(),
                    MessageIcon::Error);
    }
}

void OnExport(Scene& scene, const Exporter& exporter)
{
    const WMO* const wmo = exporter.writeWMO ? scene.wmo() : nullptr;
    if (!wmo && !scene.model())
        return;

    std::string name = ExportStem(wmo ? wmo->name : scene.model()->modelName);
    // Pausing comes before the frame is read for the name. Otherwise the animation could run on
    // behind the dialog, and the name would tell of another frame than the one written.
    if (AnimPlayer* player = PosingPlayer(scene)) {
        player->pause();
        name += PoseSuffix(*theSelectedModel);
    }
    // Covers each way out from here on: a cancelled dialog, a finished export and an exception. It
    // asks for the player anew and does nothing if there is none by then.
    const ScopeExit playAgain([&scene] {
        if (AnimPlayer* player = PosingPlayer(scene))
            player->play();
    });

    // For a model with the stem "Bear", posed at frame 500 of animation 3, "Walk", the FBX command
    // proposes "Bear_[3]_Walk_500.fbx".
    const auto chosen =
        AskFileToSave({.caption = wmo ? _("Export World Model Object...") : _("Export Model..."),
                       .wildcard = wxGetTranslation(exporter.wildcard),
                       .defaultName = ToWx(name + exporter.extension)});
    if (!chosen)
        return;

    Job job{scene, chosen->path, OptionsFromSettings()};
    job.options.selectedModel = theSelectedModel;
    Log("Info: Exporting {} to {}...", wmo ? exporter.wmoKind : exporter.modelKind,
        job.path.string());
    // Starts at the root, so that attached models are brought to their frames along with the main
    // one.
    PoseTree(scene.root);
    Write(job.path,
          [&] { wmo ? exporter.writeWMO(*wmo, job.path, job.options) : exporter.writeModel(job); });
}

} // namespace

void AddExportCommands(ModelViewer& frame, Commands& commands)
{
    Scene& scene = frame.scene();
    // Only references are captured, so the scene has to live as long as the commands do.
    for (const Exporter& exporter : Exporters)
        commands.On(exporter.menuId, [&scene, &exporter] { OnExport(scene, exporter); });

    // Asks for no path: the relative name puts the file into the working directory. Without a
    // model nothing is written.
    commands.On(ids::ExportModelInfo, [&scene] {
        const fs::path path = "ModelInfo.xml";
        if (const Model* model = scene.model())
            Write(path, [&] { ExportModelInfo(*model, path); });
    });
}

} // namespace lumbrix
