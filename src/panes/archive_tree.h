#pragma once

#include "panes/row_colours.h"

#include <wx/treectrl.h>

#include <string>

namespace lumbrix {

struct FileTreeFilter;

/// The archives' files as a tree with striped rows, each in the colour of its archive.
class ArchiveTree : public wxTreeCtrl {
public:
    ArchiveTree(wxWindow* parent, int id);

    /// Replaces every item, and sends no event. With a filter text every folder is expanded.
    void Fill(const FileTreeFilter& filter);

    /// The archive name of a file; empty for a folder or for no item.
    std::string pathOf(const wxTreeItemId& item) const;

private:
    void ShadeRows();

    RowColours colours;
};

} // namespace lumbrix
