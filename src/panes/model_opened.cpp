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

bool IsReadable(const std::string& name)
{
    // The size nearly always tells, and spares reading each of a model's files twice.
    return MPQFile::getFileSize(name) > 1 || !MPQFile(name).isEof();
}

/// Writes one file into the Export folder under its own name, or under a free one where `taken`
/// holds its own, and returns the path written.
using ExportWriter = std::function<fs::path(const std::string& name, const TakenPath& taken)>;

/// Writes every file that it can, then tells the user that all went well or else what failed. A
/// file whose name this export has written already takes a free one, and the message says which.
void ExportEach(const std::vector<std::string>& names, const ExportWriter& write)
{
    MakeExportFolder();
    std::set<fs::path> written;
    std::size_t failureCount = 0;
    std::size_t renameCount = 0;
    wxString failures;
    wxString renames;
    for (const std::string& name : names) {
        bool renamed = false;
        const auto taken = [&](const fs::path& path) {
            const bool isTaken = written.contains(path);
            renamed = renamed || isTaken;
            return isTaken;
        };
        try {
            const fs::path path = write(name, taken);
            written.insert(path);
            if (!renamed)
                continue;
            Log("Info: {} was exported as {}", name, path.string());
            if (++renameCount <= MostLinesShown)
                renames += "\n" + wxString::Format(_("%s was saved as %s."), ToWx(name),
                                                   ToWx(path.filename()));
        } catch (const FileError& error) {
            Log("Error: {}", error.what());
            if (++failureCount <= MostLinesShown)
                failures += "\n" + Describe(error);
        }
    }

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
    fileList = NewComboBox(this, ids::OpenedList,
                           [this](int) { viewButton->Enable(IsTextureFile(chosenFile())); });
    fileList->SetHint(_("Opened"));

    auto* exportOne = NewButton(this, ids::OpenedExport, _("Export"), [this] {
        const std::string name = chosenFile();
        ExportFiles(name.empty() ? Names() : Names{name});
    });
    auto* exportAll = NewButton(this, ids::OpenedExportAll, _("Export All"),
                                [this] { ExportFiles(openedFiles); });
    viewButton = NewButton(this, ids::OpenedView, _("View In PNG"),
                           [this] { ViewTexture(chosenFile(), MakeFolderFor(chosenFile())); });
    viewButton->Disable();

    SetContent(Column({
        fileList,
        Row({exportOne, exportAll, viewButton,
             NewButton(this, ids::OpenedExportPNG, _("Export All To PNG"),
                       [this] { ExportTextures(ImageFormat::Png); }),
             NewButton(this, ids::OpenedExportTGA, _("Export All To TGA"),
                       [this] { ExportTextures(ImageFormat::Tga); }),
             NewCheckBox(this, ids::OpenedPathPreserved, _("Path Preserved"), pathPreserved,
                         [this](bool checked) { pathPreserved = checked; })}),
    }));
}

void ModelOpened::Add(const std::string& name)
{
    const auto isSame = [&](const std::string& listed) { return EqualsNoCase(listed, name); };
    if (std::ranges::any_of(openedFiles, isSame) || !IsReadable(name))
        return;
    openedFiles.push_back(name);
    fileList->Append(ToWx(name));
}

void ModelOpened::Clear()
{
    openedFiles.clear();
    fileList->Clear();
    viewButton->Disable();
}

void ModelOpened::OnModelTooOld(const std::string& name)
{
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

fs::path ModelOpened::MakeFolderFor(const std::string& name) const
{
    return MakeExportFolder(pathPreserved ? FolderOf(name) : std::string());
}

void ModelOpened::ExportFiles(const Names& names)
{
    ExportEach(names, [&](const std::string& name, const TakenPath& taken) {
        return ExportArchiveFile(name, MakeFolderFor(name), taken);
    });
}

void ModelOpened::ExportTextures(ImageFormat format)
{
    Names textures;
    std::ranges::copy_if(openedFiles, std::back_inserter(textures), IsTextureFile);
    ExportEach(textures, [&](const std::string& name, const TakenPath& taken) {
        return ExportArchiveTexture(name, MakeFolderFor(name), format, taken);
    });
}

} // namespace lumbrix
