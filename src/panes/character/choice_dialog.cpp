/*
 * Builds the choice dialogs in layers: a list with a message and a button, then a text filter
 * above it, then check boxes for categories on top. A selected row arrives as an index in the
 * whole list, and the base class turns it into the entry's number for the owner's callback. Typing
 * and checking both end in DoFilter, which decides which entries the view shows; the entries
 * themselves never change.
 */
#include "panes/character/choice_dialog.h"

#include "panes/character/choice_view.h"
#include "panes/character/name_filter.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "view/wx_text.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace lumbrix {
namespace {

constexpr int LeastWidth = 250;
constexpr int FilterColumns = 8;
/// More categories than fit this height scroll.
constexpr int MostCategoriesHeight = 150;

// Two hands add " (2-handed)" to the translated name; zero leaves the name alone.
wxString LabelOf(const Category& category)
{
    const wxString name = wxGetTranslation(ToWx(category.name));
    return category.hands > 0 ? name + wxString::Format(_(" (%d-handed)"), category.hands) : name;
}

} // namespace

// The request is taken apart piece by piece. Its list moves into the dialog first, so the code
// below must read `list` and not `request.list`.
ChoiceDialog::ChoiceDialog(wxWindow* parent, ChoiceRequest request)
    : wxDialog(parent, wxID_ANY, request.caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      list(std::move(request.list))
{
    MakeCompact(*this);
    listCtrl =
        new ChoiceView(this, list.choices, [this, report = std::move(request.onChoose)](int index) {
            // Calling an empty std::function would throw, and the callback is optional.
            if (report)
                report(list.choices[index].number);
        });
    content = Column({NewLabel(this, request.message), Grow(listCtrl),
                      NewButton(this, wxID_OK, _("OK"), [this] { Hide(); })});

    wxSizer* whole = WithMargin(content);
    whole->SetMinSize(LeastWidth, 0);
    SetSizerAndFit(whole);
}

int ChoiceDialog::GetSelection() const
{
    return listCtrl->chosen();
}

// With the numbers 0, 17 and 25, asking for 25 selects index 2, and asking for 99 falls back to
// index 0.
void ChoiceDialog::SelectNumber(int number)
{
    const auto found = std::ranges::find(list.choices, number, &Choice::number);
    listCtrl->Choose(found == list.choices.end() ? 0
                                                 : static_cast<int>(found - list.choices.begin()));
}

// A later call puts its controls higher up, which is how the categories come to stand above the
// filter. The dialog was fitted before these controls existed, so its size hints are set again.
void ChoiceDialog::Prepend(wxSizer* controls)
{
    content->Prepend(controls, wxSizerFlags().Expand());
    GetSizer()->SetSizeHints(this);
}

FilteredChoiceDialog::FilteredChoiceDialog(wxWindow* parent, ChoiceRequest request)
    : ChoiceDialog(parent, std::move(request)),
      filterText(NewTextField(
          this, ids::ChoiceFilterText, {}, FilterColumns, [this] { DoFilter(); }, Taking::AsTyped))
{
    // Clear() raises a text event just as typing does, so DoFilter is not called here.
    wxButton* clear =
        NewButton(this, ids::ChoiceFilterClear, _("Clear"), [this] { filterText->Clear(); });
    Prepend(Row({NewLabel(this, _("Filter   ")), Grow(filterText), clear}));

    // The user can type at once, and the Tab key leads on to the list.
    filterText->MoveBeforeInTabOrder(listCtrl);
    filterText->SetFocus();
}

void FilteredChoiceDialog::DoFilter()
{
    const NameFilter filter(filterText->GetValue());
    listCtrl->ShowEntries([&](int index) {
        const Choice& choice = list.choices[index];
        // A list with `keepFirst` shows its first entry whatever the text and the categories say.
        // Any other entry must pass both tests.
        return (index == 0 && list.keepFirst) ||
               (showsCategory(choice.category) && filter.matches(choice.name));
    });
}

CategoryChoiceDialog::CategoryChoiceDialog(wxWindow* parent, ChoiceRequest request)
    : FilteredChoiceDialog(parent, std::move(request)),
      categoryList(new wxCheckListBox(this, ids::ChoiceCategories, wxDefaultPosition, wxDefaultSize,
                                      0, nullptr, wxLB_HSCROLL)),
      checked(list.categories.size(), true)
{
    // Append returns the new position, so a category's number is its row in the box. Each row
    // starts checked, matching `checked`.
    for (const Category& category : list.categories)
        categoryList->Check(categoryList->Append(LabelOf(category)));
    // The width of 0 keeps long names from widening the dialog. A best height of 220 is cut to
    // 150, while 90 stays 90.
    categoryList->SetMinSize({0, std::min(categoryList->GetBestSize().y, MostCategoriesHeight)});
    categoryList->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { OnCheck(); });
    categoryList->Bind(wxEVT_LISTBOX_DCLICK,
                       [this](wxCommandEvent& event) { ShowOnlyCategory(event.GetInt()); });

    Prepend(Column({NewLabel(this, _("Double-click to select only one category")), categoryList}));
}

void CategoryChoiceDialog::ShowOnlyCategory(int category)
{
    for (int other = 0; other < std::ssize(checked); ++other)
        categoryList->Check(other, other == category);
    // Check() raises no event when called from code, so the copy and the list are updated by hand.
    OnCheck();
}

// A category outside the list, such as -1, counts as not shown.
bool CategoryChoiceDialog::showsCategory(int category) const
{
    return category >= 0 && category < std::ssize(checked) && checked[category];
}

void CategoryChoiceDialog::OnCheck()
{
    // The copy must be complete before filtering, because DoFilter reads it through showsCategory.
    for (unsigned category = 0; category < checked.size(); ++category)
        checked[category] = categoryList->IsChecked(category);
    DoFilter();
}

FilteredChoiceDialog* NewFilteredDialog(wxWindow* parent, ChoiceRequest request)
{
    if (request.list.categories.empty())
        return new FilteredChoiceDialog(parent, std::move(request));
    return new CategoryChoiceDialog(parent, std::move(request));
}

} // namespace lumbrix
