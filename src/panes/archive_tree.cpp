/*
 * Shows the archives' files as a tree whose items are created only when their folder is opened.
 * Fill() stores the whole filtered tree as a flat list of rows, each folder followed by its
 * contents, and adds just the top level. Every item carries the index of its row, from which
 * Populate() finds the folder's children. After a fill, and whenever a folder opens or closes, the
 * shown items are striped anew from top to bottom.
 */
#include "panes/archive_tree.h"

#include "data/file_tree.h"
#include "view/wx_text.h"

#include <wx/wupdlock.h>

namespace lumbrix {
namespace {

constexpr long TreeStyle = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                           wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_THEME;
constexpr int MinimumSide = 120;
/// Small, since the game nests its files deeply and the pane is narrow.
constexpr int Indent = 10;

// The tree control owns this data and deletes it along with the item.
struct FileTreeData : wxTreeItemData {
    explicit FileTreeData(std::size_t index) : row(index) {}

    std::size_t row;
};

struct Rgb {
    unsigned char red, green, blue;
};

/// By `FileTreeItem::col`, from 1 on; the other archives' files have the plain text colour.
constexpr Rgb ArchiveColours[] = {{0, 0, 255},    {255, 0, 0},    {0, 170, 0},  {160, 0, 160},
                                  {35, 130, 179}, {233, 109, 17}, {0, 255, 255}};
constexpr Rgb UnknownArchiveColour{192, 192, 192};

// Colour 1 is the first entry. A number past the table gives grey, and so would 0, since
// subtracting 1 wraps it round to a huge index.
wxColour ArchiveColour(int col)
{
    const std::size_t index = col - 1;
    const Rgb rgb =
        index < std::size(ArchiveColours) ? ArchiveColours[index] : UnknownArchiveColour;
    return {rgb.red, rgb.green, rgb.blue};
}

} // namespace

ArchiveTree::ArchiveTree(wxWindow* parent, int id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxSize(MinimumSide, MinimumSide), TreeStyle)
{
    SetIndent(Indent);
    SetBackgroundColour(colours.background(0));
    SetForegroundColour(colours.text());
    // This event comes before the folder opens, in time to add its items. The striping waits for
    // the events after the change, when the set of shown items is settled.
    Bind(wxEVT_TREE_ITEM_EXPANDING,
         [this](const wxTreeEvent& event) { Populate(event.GetItem()); });
    for (const auto& type : {wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSED})
        Bind(type, [this](const wxTreeEvent&) { ShadeRows(); });
}

void ArchiveTree::Fill(const FileTreeFilter& filter)
{
    const wxWindowUpdateLocker frozen(this);
    // Also keeps this class's own handlers from running, so opening many folders below does not
    // stripe the tree each time. ExpandFolders() therefore has to populate the folders itself.
    const wxEventBlocker silent(this);
    // The items go before the rows, because they hold indices into them.
    DeleteAllItems();

    rows.clear();
    WalkFileTree(filter, [this](const FileTreeRow& row) {
        rows.push_back({std::string(row.label), std::string(row.path),
                        static_cast<std::uint16_t>(row.depth), static_cast<std::uint8_t>(row.col)});
    });
    AppendRows(AddRoot("Root"), 0, 0);

    if (!Trim(filter.text).empty())
        ExpandFolders();
    ShadeRows();
}

std::string ArchiveTree::pathOf(const wxTreeItemId& item) const
{
    // The hidden root has no data, so it gives an empty path like a folder does.
    const auto* data = item.IsOk() ? static_cast<FileTreeData*>(GetItemData(item)) : nullptr;
    return data != nullptr ? rows[data->row].path : std::string();
}

void ArchiveTree::Populate(const wxTreeItemId& folder)
{
    const auto* data = static_cast<FileTreeData*>(GetItemData(folder));
    // No direct children means that the folder was not opened before; without this test a second
    // opening would add them twice. The children of a folder at row 4 and depth 1 start at row 5
    // and have depth 2.
    if (data != nullptr && GetChildrenCount(folder, false) == 0)
        AppendRows(folder, data->row + 1, rows[data->row].depth + 1);
}

void ArchiveTree::AppendRows(const wxTreeItemId& folder, std::size_t first, std::size_t depth)
{
    // Stops at the first row that is shallower, where the folder ends, and skips deeper rows,
    // which belong to folders inside it. With depths 0, 1, 2, 1, 0, opening row 0 adds rows 1 and
    // 3, passes over 2 and stops at 4.
    for (std::size_t index = first; index < rows.size() && rows[index].depth >= depth; ++index) {
        const Row& row = rows[index];
        if (row.depth != depth)
            continue;
        const wxTreeItemId item = AppendItem(folder, ToWx(row.label));
        SetItemData(item, new FileTreeData(index));
        // Gives a folder its expand button while it has no items yet. Without the button the user
        // could not open it, and it would never be populated.
        SetItemHasChildren(item, row.path.empty());
        if (row.col != 0)
            SetItemTextColour(item, colours.legible(ArchiveColour(row.col)));
    }
}

void ArchiveTree::ForEachShownItem(const std::function<void(const wxTreeItemId&)>& visit)
{
    // One cursor for each open folder, not a recursion: an archive may name a file at any depth.
    struct Level {
        wxTreeItemId folder;
        wxTreeItemIdValue cursor = nullptr;
        wxTreeItemId next;
    };
    std::vector<Level> levels;
    const auto open = [&](const wxTreeItemId& folder) {
        Level& level = levels.emplace_back(Level{folder});
        level.next = GetFirstChild(folder, level.cursor);
    };
    if (GetRootItem().IsOk())
        open(GetRootItem());
    while (!levels.empty()) {
        Level& level = levels.back();
        const wxTreeItemId item = level.next;
        if (!item.IsOk()) {
            levels.pop_back();
            continue;
        }
        // Moves on before the folder is entered, since opening it grows the vector and may leave
        // this reference dangling.
        level.next = GetNextChild(level.folder, level.cursor);
        visit(item);
        if (IsExpanded(item))
            open(item);
    }
}

void ArchiveTree::ExpandFolders()
{
    ForEachShownItem([this](const wxTreeItemId& item) {
        Populate(item);
        Expand(item);
    });
}

void ArchiveTree::ShadeRows()
{
    // `GetNextVisible` stops at the edge of the window, which would leave the rest unshaded.
    const wxWindowUpdateLocker frozen(this);
    std::size_t row = 0;
    // Counts across all depths, so neighbouring lines alternate even where a folder's contents
    // begin or end.
    ForEachShownItem([&](const wxTreeItemId& item) {
        SetItemBackgroundColour(item, colours.background(row++));
    });
}

} // namespace lumbrix
