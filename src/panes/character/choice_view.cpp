/*
 * Draws a virtual list whose rows are looked up on demand through `visibleIndices`, which maps a
 * row to an index in the owner's entries. ShowEntries rebuilds that map and restores the
 * selection, while a click leads from the row back to the index and on to the callback. The chosen
 * index is kept even when its entry is filtered out, so the entry is selected again once it
 * returns.
 */
#include "panes/character/choice_view.h"

#include "data/item_list.h"
#include "panes/ids.h"
#include "panes/prompts.h"
#include "panes/row_colours.h"
#include "view/wx_text.h"

#include <algorithm>

namespace lumbrix {
namespace {

constexpr int LeastSize = 200;

} // namespace

ChoiceView::ChoiceView(wxWindow* parent, const std::vector<Choice>& entries,
                       std::function<void(int)> onSelect)
    : wxListView(parent, ids::ChoiceList, wxDefaultPosition, {LeastSize, LeastSize},
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_THEME),
      choices(entries)
{
    const RowColours colours;
    for (std::size_t parity = 0; parity < stripes.size(); ++parity)
        stripes[parity] = {colours.text(), colours.background(parity), wxNullFont};

    AppendColumn(_("Item"));
    ShowEntries([](int) { return true; });

    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        SetColumnWidth(0, GetClientSize().x);
        // Lets the list control handle the resize as well.
        event.Skip();
    });
    Bind(wxEVT_LIST_ITEM_SELECTED, [this, onSelect = std::move(onSelect)](wxListEvent& event) {
        chosenIndex = visibleIndices[event.GetIndex()];
        RunCommand([&] { onSelect(chosenIndex); }, this);
    });
}

void ChoiceView::ShowEntries(const std::function<bool(int)>& accepts)
{
    DeleteAllItems();
    visibleIndices.clear();
    for (int index = 0; index < std::ssize(choices); ++index) {
        if (accepts(index))
            visibleIndices.push_back(index);
    }
    // Set after the map is filled, since the control asks for the text of rows up to this count.
    SetItemCount(std::ssize(visibleIndices));
    ShowChosen();
    Refresh();
}

void ChoiceView::Choose(int index)
{
    chosenIndex = index;
    ShowChosen();
}

void ChoiceView::ShowChosen()
{
    const auto found = std::ranges::find(visibleIndices, chosenIndex);
    if (found == visibleIndices.end())
        return;
    // Select() would otherwise raise the event and report the choice as if the user had made it.
    // The block ends with the function.
    const wxEventBlocker noReport(this, wxEVT_LIST_ITEM_SELECTED);
    const long row = found - visibleIndices.begin();
    Select(row);
    Focus(row);
}

wxString ChoiceView::OnGetItemText(long row, long) const
{
    const std::string& name = choices[visibleIndices[row]].name;
    return name == NoneLabel ? wxGetTranslation(NoneLabel) : ToWx(name);
}

wxItemAttr* ChoiceView::OnGetItemAttr(long row) const
{
    // The stripe follows the entry and not the row: index 5 has stripe 1 wherever filtering puts
    // it.
    return &stripes[visibleIndices[row] % stripes.size()];
}

} // namespace lumbrix
