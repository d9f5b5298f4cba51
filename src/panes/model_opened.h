#pragma once

#include "panes/pane.h"
#include "platform/image_file.h"
#include "scene/load_observer.h"

#include <functional>
#include <string>
#include <vector>

class wxButton;
class wxComboBox;

namespace lumbrix {

/// The opened-files pane: lists the files that the loaders read for what is shown, and copies them
/// into the Export folder. While it exists it is the one that the loaders report to.
class ModelOpened : public Pane, private LoadObserver {
public:
    explicit ModelOpened(ViewerHost& viewer);

    /// Lists a file, unless it is missing or already listed.
    void Add(const std::string& name);
    void Clear();

private:
    using Names = std::vector<std::string>;

    void OnFileOpened(const std::string& name) override { Add(name); }
    void OnModelDropped() override { Clear(); }
    void OnModelTooOld(const std::string& name) override;

    /// Empty when none is chosen.
    std::string chosenFile() const;
    /// The archive folder that an export repeats below the Export folder: none unless the path is
    /// preserved.
    std::string archiveFolderOf(const std::string& name) const;
    fs::path MakeFolderFor(const std::string& name) const;
    /// Where an export puts each file, without making the folder yet.
    std::function<fs::path(const std::string& name)> exportFolders() const;

    // The caption is that of the question before a file is replaced.
    void ExportFiles(const wxString& caption, const Names& names);
    void ExportTextures(const wxString& caption, ImageFormat format);

    Names openedFiles;
    bool pathPreserved = false;

    wxComboBox* fileList = nullptr;
    wxButton* viewButton = nullptr;

    LoadObservation observation{*this};
};

} // namespace lumbrix
