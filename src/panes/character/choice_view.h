#pragma once

#include "character/choice_list.h"

#include <wx/listctrl.h>

#include <array>
#include <functional>

namespace lumbrix {

/// The striped list of a choice dialog. It keeps no rows, only which entries they show, so its
/// length costs next to nothing. Entries are named by their index in the whole list.
class ChoiceView final : public wxListView {
public:
    /// `entries` outlives the view. `onSelect` hears of each entry that the user selects.
    ChoiceView(wxWindow* parent, const std::vector<Choice>& entries,
               std::function<void(int index)> onSelect);

    /// Shows the entries that `accepts` lets pass. The chosen one stays selected if it is among
    /// them.
    void ShowEntries(const std::function<bool(int index)>& accepts);

    /// Selects the entry and scrolls to it, without telling `onSelect`.
    void Choose(int index);
    /// -1 when none was chosen yet.
    int chosen() const { return chosenIndex; }

private:
    wxString OnGetItemText(long row, long column) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;

    void ShowChosen();

    const std::vector<Choice>& choices;
    /// For each row, in ascending order.
    std::vector<int> visibleIndices;
    int chosenIndex = -1;
    mutable std::array<wxItemAttr, 2> stripes;
};

} // namespace lumbrix
