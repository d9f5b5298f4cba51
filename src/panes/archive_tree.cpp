#include "panes/archive_tree.h"

#include "data/file_tree.h"
#include "view/wx_text.h"

#include <wx/wupdlock.h>

#include <vector>

namespace lumbrix {
namespace {

constexpr long TreeStyle = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                           wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_THEME;
constexpr int MinimumSide = 120;
/// Small, since the game nests its files deeply and the pane is narrow.
constexpr int Indent = 10;

struct FileTreeData : wxTreeItemData {
    explicit FileTreeData(std::string_view name) : path(name) {}

    std::string path;
};

struct Rgb {
    unsigned char red, green, blue;
};

/// By `FileTreeItem::col`, from 1 on; the other archives' files have the plain text colour.
constexpr Rgb ArchiveColours[] = {{0, 0, 255},    {255, 0, 0},    {0, 170, 0},  {160, 0, 160},
                                  {35, 130, 179}, {233, 109, 17}, {0, 255, 255}};
constexpr Rgb UnknownArchiveColour{192, 192, 192};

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
    for (const auto& type : {wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSED})
        Bind(type, [this](const wxTreeEvent&) { ShadeRows(); });
}

void ArchiveTree::Fill(const FileTreeFilter& filter)
{
    const wxWindowUpdateLocker frozen(this);
    const wxEventBlocker silent(this);
    DeleteAllItems();

    std::vector<wxTreeItemId> parents{AddRoot("Root")};
    WalkFileTree(filter, [&](const FileTreeRow& row) {
        parents.resize(row.depth + 1);
        const wxTreeItemId item = AppendItem(parents.back(), ToWx(row.label));
        if (row.col != 0)
            SetItemTextColour(item, colours.legible(ArchiveColour(row.col)));
        if (row.path.empty())
            parents.push_back(item);
        else
            SetItemData(item, new FileTreeData(row.path));
    });

    if (!Trim(filter.text).empty())
        ExpandAll();
    ShadeRows();
}

std::string ArchiveTree::pathOf(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? static_cast<FileTreeData*>(GetItemData(item)) : nullptr;
    return data != nullptr ? data->path : std::string();
}

void ArchiveTree::ShadeRows()
{
    // `GetNextVisible` stops at the edge of the window, which would leave the rest unshaded.
    const wxWindowUpdateLocker frozen(this);
    std::size_t row = 0;
    const std::function<void(const wxTreeItemId&)> shadeChildren = [&](const wxTreeItemId& folder) {
        wxTreeItemIdValue cursor = nullptr;
        for (auto item = GetFirstChild(folder, cursor); item; item = GetNextChild(folder, cursor)) {
            SetItemBackgroundColour(item, colours.background(row++));
            if (IsExpanded(item))
                shadeChildren(item);
        }
    };
    shadeChildren(GetRootItem());
}

} // namespace lumbrix
