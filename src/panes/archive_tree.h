#pragma once

#include "panes/row_colours.h"

#include <wx/treectrl.h>

#include <cstdint>
#include <deque>
#include <functional>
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
    struct Row {
        std::string label, path;
        std::uint16_t depth;
        std::uint8_t col;
    };

    /// Gives a folder its items, unless it has them. Most of the game's folders are never opened.
    void Populate(const wxTreeItemId& folder);
    void AppendRows(const wxTreeItemId& folder, std::size_t first, std::size_t depth);
    /// From top to bottom, the items that lie in no closed folder. An item that `visit` opens is
    /// entered.
    void ForEachShownItem(const std::function<void(const wxTreeItemId&)>& visit);
    void ExpandFolders();
    void ShadeRows();

    /// Of the fully expanded tree.
    std::deque<Row> rows;
    RowColours colours;
};

} // namespace lumbrix
