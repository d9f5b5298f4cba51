#pragma once

#include "panes/pane.h"

#include <wx/treebase.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

class wxShowEvent;
class wxTextCtrl;

namespace lumbrix {

class ArchiveTree;

/// The "File List" pane: the archives' files behind three filters. Choosing one shows it.
class FileControl : public Pane {
public:
    explicit FileControl(ViewerHost& viewer);
    ~FileControl() override;

    /// Builds the tree anew from the open archives; until the first call it is empty. While the
    /// frame is hidden, the tree is built when the frame appears.
    void Init();

    /// The archive name of the selected file; empty when a folder or nothing is selected.
    std::string selectedFile() const;

    /// The "Save File..." command: copies the selected file to where the user says.
    void SaveBaseFile();

private:
    void Fill();
    void OnFrameShown(wxShowEvent& event);
    void StopWaitingForFrame();
    void OnChoice(int& mode, int chosen);
    void OnTreeSelect(const wxTreeItemId& item);
    void OnTreeMenu(const wxTreeItemId& item);

    void ShowFile(const std::string& name);
    void ShowModel(const std::string& name);
    void ShowWorldObject(const std::string& name);
    void ShowTexture(const std::string& name);
    void ClearCanvas();

    wxTextCtrl* filterText = nullptr;
    ArchiveTree* fileTree = nullptr;
    wxTreeItemId selectedItem;
    /// The hidden frame whose showing will build the tree; null once the tree is built.
    wxWeakRef<wxWindow> hiddenFrame;

    /// The row of `FileTypeFilters`.
    int filterMode = 0;
    /// The entry of `archiveNames`, of which the first is empty and stands for all archives.
    int archiveMode = 0;
    std::vector<std::string> archiveNames;
};

/// The pane while it exists.
inline FileControl* theFileControl = nullptr;

} // namespace lumbrix
