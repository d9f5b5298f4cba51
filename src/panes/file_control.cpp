/*
 * Shows the archives' files as a tree, narrowed by a text, a file type and an archive, and opens
 * the file that is picked. A change to a filter goes through Init, which either fills the tree at
 * once or waits for the hidden frame to be shown. Selecting an entry records it in selectedItem
 * and hands its name to ShowFile, which picks the loader from the type filter. Saving, from the
 * command or from the context menu, ends in ExportFile.
 */
#include "panes/file_control.h"

#include "data/file_tree.h"
#include "data/settings.h"
#include "panes/anim_control.h"
#include "panes/archive_tree.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "panes/scr_window.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "scene/archive_export.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/texture.h"
#include "scene/world/wmo.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace lumbrix {
namespace {

constexpr int FilterTextColumns = 8;

std::vector<std::string> ArchiveNames()
{
    // The list starts with one empty name, the entry for all archives, so the archive at position
    // 0 of archivePaths becomes entry 1. The choice control is filled in the same order, which
    // lets its row serve directly as archiveMode.
    std::vector<std::string> names(1);
    for (const fs::path& path : archivePaths)
        names.push_back(path.filename());
    return names;
}

std::vector<wxString> FileTypeLabels()
{
    // The labels keep the order of FileTypeFilters, because the chosen row is used as an index
    // into that table.
    std::vector<wxString> labels;
    labels.reserve(std::size(FileTypeFilters));
    for (const FileTypeFilter& type : FileTypeFilters)
        labels.push_back(wxGetTranslation(type.label));
    return labels;
}

/// Asks where to, and copies the file there.
void ExportFile(const std::string& name)
{
    // The file is extracted before the dialog opens. If the user cancels, target is empty and
    // nothing is written.
    const MPQFile file = ExtractFile(name);
    // All that is offered comes from the plain name, so that accepting it writes into the folder
    // that the dialog shows, whatever the archive's name holds.
    const fs::path fileName = DiskFileName(name);
    const wxString extension = ToWx(ExtensionOf(fileName.native()));
    // For the extension "blp" the description reads "blp files (.blp)" and the whole wildcard "blp
    // files (.blp)|*.blp".
    const wxString description = wxString::Format(_("%s files (.%s)"), extension, extension);
    const auto target = AskFileToSave({.caption = _("Please select your file to export"),
                                       .wildcard = description + "|*." + extension,
                                       .folder = fs::current_path(),
                                       .defaultName = ToWx(fileName)});
    if (target)
        file.save(target->path);
}

/// An entry that only informs.
void AppendNote(wxMenu& menu, const wxString& text)
{
    // The id is one that the menu's handler in OnTreeMenu does not act on, so choosing a note does
    // nothing. Escaping keeps an ampersand visible: "a&b" becomes "a&&b" in the label, which the
    // menu draws as "a&b" instead of underlining the b.
    menu.Append(ids::FileTree, wxControl::EscapeMnemonics(text), text);
}

} // namespace

FileControl::FileControl(ViewerHost& viewer)
    : Pane(viewer, {.id = ids::FilePane,
                    .windowName = "ModelControlFrame",
                    .failure = "GUI Error: Failed to create a window for our FileControl!"}),
      archiveNames(ArchiveNames())
{
    filterText = NewTextField(this, ids::FileFilterText, {}, FilterTextColumns, [this] { Init(); });
    auto* clear = NewButton(this, ids::FileClear, _("Clear"), [this] {
        filterText->Clear();
        Init();
    });

    fileTree = new ArchiveTree(this, ids::FileTree);
    fileTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](const wxTreeEvent& event) {
        RunCommand([&] { OnTreeSelect(event.GetItem()); }, this);
    });
    fileTree->Bind(wxEVT_TREE_ITEM_MENU,
                   [this](const wxTreeEvent& event) { OnTreeMenu(event.GetItem()); });

    auto* types = NewChoice(this, ids::FileTypeChoice, FileTypeLabels(),
                            [this](int row) { OnChoice(filterMode, row); });
    std::vector<wxString> archiveLabels;
    for (const std::string& name : archiveNames)
        archiveLabels.push_back(ToWx(name));
    auto* archives = NewChoice(this, ids::FileArchiveChoice, archiveLabels,
                               [this](int entry) { OnChoice(archiveMode, entry); });

    SetContent(Column({Row({Grow(filterText), clear}), Grow(fileTree), types, archives}));
    theFileControl = this;
}

FileControl::~FileControl()
{
    // The handler bound to the frame points at this pane, so it is removed before the pane goes
    // away.
    StopWaitingForFrame();
    theFileControl = nullptr;
}

void FileControl::Init()
{
    // A game has a hundred thousand names, and the frame stays hidden until its first model is
    // drawn, so a tree that nobody can see yet waits for its frame to appear.
    wxWindow* frame = wxGetTopLevelParent(this);
    if (frame != nullptr && !frame->IsShown()) {
        // Init may be called again while the frame is still hidden. Binding only once keeps the
        // tree from being filled several times when the frame appears; the filters are read in
        // Fill, so the latest choices count.
        if (!hiddenFrame) {
            hiddenFrame = frame;
            hiddenFrame->Bind(wxEVT_SHOW, &FileControl::OnFrameShown, this);
        }
        return;
    }
    Fill();
}

void FileControl::OnFrameShown(wxShowEvent& event)
{
    // Skipping passes the event on, so that other handlers of the frame's show event still run.
    event.Skip();
    if (!event.IsShown())
        return;
    StopWaitingForFrame();
    Fill();
}

void FileControl::StopWaitingForFrame()
{
    if (hiddenFrame)
        hiddenFrame->Unbind(wxEVT_SHOW, &FileControl::OnFrameShown, this);
    // With the reference cleared, a later Init that finds the frame hidden can start waiting anew.
    hiddenFrame.Release();
}

void FileControl::Fill()
{
    // Item ids belong to the tree that is about to be replaced, so the selection is dropped before
    // the refill. The rest of the interface is told afterwards, and only if there was a selection
    // to lose.
    const bool hadSelection = selectedItem.IsOk();
    selectedItem.Unset();
    fileTree->Fill({.text = FromWx(filterText->GetValue()),
                    .extension = FileTypeFilters[filterMode].extension,
                    .archive = archiveNames[archiveMode]});
    if (hadSelection)
        host.UpdateInterface();
}

std::string FileControl::selectedFile() const
{
    return fileTree->pathOf(selectedItem);
}

void FileControl::SaveBaseFile()
{
    // An item with children is a folder, which cannot be saved as a file. With no selection the
    // name below is empty, and nothing is exported either.
    if (selectedItem.IsOk() && fileTree->ItemHasChildren(selectedItem)) {
        Log("File has children. Cancelling Save Fuction...");
        return;
    }
    const std::string name = selectedFile();
    Log("Original Model File Name: {}", name);
    if (!name.empty())
        ExportFile(name);
}

// The reference is to filterMode or archiveMode, so one method serves both choice controls.
// Choosing the present row again returns early and spares a rebuild of the whole tree.
void FileControl::OnChoice(int& mode, int chosen)
{
    if (chosen == wxNOT_FOUND || chosen == mode)
        return;
    mode = chosen;
    Init();
}

void FileControl::OnTreeSelect(const wxTreeItemId& item)
{
    // This must be set first, because selectedFile reads it. For a folder the name is empty: the
    // view stays as it is, but the interface is still updated.
    selectedItem = item;
    if (const std::string name = selectedFile(); !name.empty())
        ShowFile(name);
    host.UpdateInterface();
}

void FileControl::OnTreeMenu(const wxTreeItemId& item)
{
    const std::string name = fileTree->pathOf(item);
    if (name.empty())
        return;

    wxMenu menu;
    menu.Append(ids::FileSave, _("&Save..."), _("Save this object"));
    if (IsTextureFile(name))
        menu.Append(ids::FileView, wxGETTEXT_IN_CONTEXT("verb", "&View"), _("View this object"));
    menu.AppendSeparator();
    AppendNote(menu, ToWx(MPQFile::getArchive(name)));
    AppendNote(menu, wxString::Format(_("Size: %d"), static_cast<int>(MPQFile::getFileSize(name))));

    // The handler refers to the local name, which is declared before the menu and so outlives it.
    menu.Bind(wxEVT_MENU, [this, &name](const wxCommandEvent& event) {
        RunCommand(
            [&] {
                if (event.GetId() == ids::FileSave)
                    ExportFile(name);
                else if (event.GetId() == ids::FileView)
                    ViewTexture(name, MakeExportFolder());
            },
            this);
    });
    ShowPopupMenu(*this, menu);
}

void FileControl::ShowFile(const std::string& name)
{
    // The active type filter decides how a file is opened, not the extension of the file's own
    // name. A type of the kind Other just empties the canvas.
    switch (FileTypeFilters[filterMode].kind) {
    case FileKind::Model:
        return ShowModel(name);
    case FileKind::WorldObject:
        return ShowWorldObject(name);
    case FileKind::MapTile:
        return host.scene().LoadADT(name);
    case FileKind::Texture:
        return ShowTexture(name);
    case FileKind::Other:
        return ClearCanvas();
    }
}

void FileControl::ShowModel(const std::string& name)
{
    // Picking the model that is already shown does not load it again.
    const Model* shown = host.scene().model();
    if (shown == nullptr || shown->name != name)
        host.LoadModel(WithoutAlternatePrefix(name));
}

void FileControl::ShowWorldObject(const std::string& name)
{
    // The name holds both the object and the group to show. The group is loaded and the view reset
    // only if the scene has an object after LoadWMO.
    const auto [rootName, group] = ParseWorldObjectName(name);
    Scene& scene = host.scene();
    ClearCanvas();
    scene.LoadWMO(rootName);
    if (WMO* wmo = scene.wmo()) {
        wmo->loadGroup(group);
        scene.ResetViewWMO(group);
        theAnimControl->UpdateWMO(wmo, group);
    }
}

void FileControl::ShowTexture(const std::string& name)
{
    // The canvas is cleared before the image is loaded, so an image that comes back empty leaves a
    // blank canvas and not the previous content.
    ClearCanvas();
    if (const Image picture = LoadTextureImage(name); !picture.empty())
        host.scene().ShowBackground(picture);
}

void FileControl::ClearCanvas()
{
    host.scene().Clear();
}

} // namespace lumbrix
