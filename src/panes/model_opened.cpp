/*
 * Lists the archive files that loaders report and exports them as plain copies or as converted
 * pictures. Reports arrive through the LoadObserver overrides, which add a file or empty the list
 * when the model is dropped. The export buttons build a list of names and an ExportWay and pass
 * both to ExportEach, which plans the target paths, asks about replacements, writes, and reports
 * once at the end. The combo box and openedFiles hold the same files in the same order, so a
 * selected index is valid in both.
 */
#include "panes/model_opened.h"

#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "panes/scr_window.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "scene/archive_export.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>

#include <algorithm>
#include <set>

namespace lumbrix {
namespace {

/// More would make the message taller than the screen; the log has them all.
constexpr std::size_t MostLinesShown = 10;

// A file of two bytes or more is accepted by size alone. With a reported size of 0 or 1 the file
// is opened, and it counts as readable unless it is at its end at once.
bool IsReadable(const std::string& name)
{
    // The size nearly always tells, and spares reading each of a model's files twice.
    return MPQFile::getFileSize(name) > 1 || !MPQFile(name).isEof();
}

/// How the files of an export are written into the Export folder.
struct ExportWay {
    // Asked once per file, since the folder may depend on the file's own archive path.
    std::function<fs::path(const std::string& name)> folder;
    /// None for a copy of the file as it is.
    std::optional<ImageFormat> picture;
};

// Holds the plan for one file. ExportEach pairs it with its name by index, so the plan keeps the
// order of the names.
struct ExportTarget {
    fs::path path;
    /// Whether an earlier file of the export took its own name.
    bool renamed = false;
};

/// Where each file goes, known before any is written, so that the user is asked only once.
std::vector<ExportTarget> ExportTargets(const std::vector<std::string>& names, const ExportWay& way)
{
    std::vector<ExportTarget> targets;
    std::set<fs::path> planned;
    for (const std::string& name : names) {
        ExportTarget target;
        // Looks at the paths planned in this export and not at the disk, where existing files are
        // a matter for MayReplace. Two files called x from different archive folders collide when
        // both go to one folder: the second finds the name taken, is marked as renamed and gets
        // another.
        const auto taken = [&](const fs::path& path) {
            const bool isTaken = planned.contains(path);
            target.renamed = target.renamed || isTaken;
            return isTaken;
        };
        target.path = FreeName(way.folder(name), ExportName(name, way.picture), taken);
        planned.insert(target.path);
        targets.push_back(std::move(target));
    }
    return targets;
}

void ExportFile(const std::string& name, const fs::path& target, const ExportWay& way)
{
    // The folder is made just before its file is written, so refusing the replacement leaves no
    // new subfolders behind.
    MakeDirectories(target.parent_path(), {});
    if (way.picture)
        ExportArchiveTexture(name, target, *way.picture);
    else
        ExportArchiveFile(name, target);
}

/// Asks once before it replaces any file, then writes every file that it can and tells the user
/// that all went well or else what failed. A file whose name this export writes already takes a
/// free one, and the message says which.
void ExportEach(const wxString& caption, const std::vector<std::string>& names,
                const ExportWay& way)
{
    MakeExportFolder();
    // The whole plan exists before the question, so the user's answer covers the paths that are
    // really written, renamed ones included.
    const std::vector<ExportTarget> targets = ExportTargets(names, way);
    std::vector<fs::path> paths;
    std::ranges::transform(targets, std::back_inserter(paths), &ExportTarget::path);
    if (!MayReplace(caption, paths))
        return;

    std::size_t failureCount = 0;
    std::size_t renameCount = 0;
    wxString failures;
    wxString renames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const fs::path& target = targets[i].path;
        try {
            // A FileError costs this one file and the loop goes on. Any other exception ends the
            // export.
            ExportFile(name, target, way);
        } catch (const FileError& error) {
            Log("Error: {}", error.what());
            // The count goes up even when the line is not shown. With 12 failures the log gets 12
            // lines, the message 10, and the summary still says 12.
            if (++failureCount <= MostLinesShown)
                failures += "\n" + Describe(error);
            continue;
        }
        if (!targets[i].renamed)
            continue;
        Log("Info: {} was exported as {}", name, target.string());
        if (++renameCount <= MostLinesShown)
            renames += "\n" + wxString::Format(_("%s was saved as %s."), ToWx(name),
                                               ToWx(target.filename()));
    }

    // An empty list of names ends here too: there was nothing to ask about, write or fail.
    if (failureCount == 0) {
        ShowMessage(_("Info"), _("Export completed") + renames);
        return;
    }
    const wxString summary =
        wxString::Format(_("%zu of %zu files could not be exported."), failureCount, names.size());
    ShowMessage(_("Error"), summary + "\n" + failures + renames, MessageIcon::Error);
}

} // namespace

ModelOpened::ModelOpened(ViewerHost& viewer)
    : Pane(viewer, {.id = ids::OpenedPane,
                    .windowName = "ModelOpenedControlFrame",
                    .creating = "Creating Model Opened...",
                    .failure = "GUI Error: Failed to create a window for our ModelOpenedControl."})
{
    // The callback uses viewButton, which is created further down. That works because it runs when
    // the user picks an entry and not during construction.
    fileList = NewComboBox(this, ids::OpenedList,
                           [this](int) { viewButton->Enable(IsTextureFile(chosenFile())); });
    fileList->SetHint(_("Opened"));

    // With nothing chosen an empty list is passed on, so no file is written.
    auto* exportOne = NewButton(this, ids::OpenedExport, _("Export"), [this] {
        const std::string name = chosenFile();
        ExportFiles(_("Export"), name.empty() ? Names() : Names{name});
    });
    auto* exportAll = NewButton(this, ids::OpenedExportAll, _("Export All"),
                                [this] { ExportFiles(_("Export All"), openedFiles); });
    viewButton = NewButton(this, ids::OpenedView, _("View In PNG"),
                           [this] { ViewTexture(chosenFile(), MakeFolderFor(chosenFile())); });
    // Stays off until a texture is picked, as the list starts without a selection.
    viewButton->Disable();

    SetContent(Column({
        fileList,
        Row({exportOne, exportAll, viewButton,
             NewButton(this, ids::OpenedExportPNG, _("Export All To PNG"),
                       [this] { ExportTextures(_("Export All To PNG"), ImageFormat::Png); }),
             NewButton(this, ids::OpenedExportTGA, _("Export All To TGA"),
                       [this] { ExportTextures(_("Export All To TGA"), ImageFormat::Tga); }),
             NewCheckBox(this, ids::OpenedPathPreserved, _("Path Preserved"), pathPreserved,
                         [this](bool checked) { pathPreserved = checked; })}),
    }));
}

void ModelOpened::Add(const std::string& name)
{
    // Names are compared without case, so two spellings of one path give one entry. This test
    // comes first and spares a repeated name the archive lookup.
    const auto isSame = [&](const std::string& listed) { return EqualsNoCase(listed, name); };
    if (std::ranges::any_of(openedFiles, isSame) || !IsReadable(name))
        return;
    // Both containers grow together, which keeps the combo box index usable in openedFiles.
    openedFiles.push_back(name);
    fileList->Append(ToWx(name));
}

void ModelOpened::Clear()
{
    openedFiles.clear();
    fileList->Clear();
    // Emptying the list leaves no chosen file, so the button must not stay enabled from an earlier
    // pick.
    viewButton->Disable();
}

void ModelOpened::OnModelTooOld(const std::string& name)
{
    // The text is translated with its %s still in place and the name is filled in afterwards; a
    // text that already held the name would not be found among the translations.
    const wxString text =
        _("An error occured while trying to load the model %s.\nLumbrix 0.5.x only "
          "supports loading Korvessa 2.0 models\nModels from Korvessa 1.12 or earlier "
          "are not supported");
    ShowMessage(_("Error: Unable to load model"), wxString::Format(text, ToWx(name)),
                MessageIcon::Error);
}

std::string ModelOpened::chosenFile() const
{
    const int index = fileList->GetSelection();
    return index != wxNOT_FOUND ? openedFiles[index] : std::string();
}

// Makes the folder right away, because the view button hands it straight to ViewTexture. The
// exports use exportFolders, which leaves that step to ExportFile.
fs::path ModelOpened::MakeFolderFor(const std::string& name) const
{
    return MakeExportFolder(archiveFolderOf(name));
}

std::string ModelOpened::archiveFolderOf(const std::string& name) const
{
    return pathPreserved ? FolderOf(name) : std::string();
}

std::function<fs::path(const std::string&)> ModelOpened::exportFolders() const
{
    // The returned function captures this pane and reads pathPreserved at each call, so it must
    // not outlive the pane.
    return [this](const std::string& name) { return ExportFolder(archiveFolderOf(name)); };
}

void ModelOpened::ExportFiles(const wxString& caption, const Names& names)
{
    // The picture format is left unset here, which makes ExportFile copy the file as it is.
    ExportEach(caption, names, {exportFolders()});
}

void ModelOpened::ExportTextures(const wxString& caption, ImageFormat format)
{
    Names textures;
    // Other kinds of file are left out before the export, so the totals in its message count
    // textures alone.
    std::ranges::copy_if(openedFiles, std::back_inserter(textures), IsTextureFile);
    ExportEach(caption, textures, {exportFolders(), format});
}

} // namespace lumbrix
