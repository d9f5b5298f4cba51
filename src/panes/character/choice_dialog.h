#pragma once

// Lists that stay open beside the view and report each entry as the user selects it. "OK" and the
// close box only hide them. Their owner places, shows and deletes them.

#include "character/choice_list.h"

#include <wx/dialog.h>

#include <functional>

class wxCheckListBox;
class wxTextCtrl;

namespace lumbrix {

class ChoiceView;

struct ChoiceRequest {
    wxString message;
    wxString caption;
    ChoiceList list;
    /// Gets the `Choice::number` of the selected entry. May be empty.
    std::function<void(int number)> onChoose;
};

class ChoiceDialog : public wxDialog {
public:
    ChoiceDialog(wxWindow* parent, ChoiceRequest request);

    /// The chosen entry's index in the whole list, or -1.
    int GetSelection() const;

    /// Selects the entry of that number, or else the first, without reporting it.
    void SelectNumber(int number);

protected:
    /// Puts more controls above those that the dialog has.
    void Prepend(wxSizer* controls);

    const ChoiceList list;
    ChoiceView* listCtrl;

private:
    wxSizer* content;
};

/// Adds a text that narrows the list with every keystroke.
class FilteredChoiceDialog : public ChoiceDialog {
public:
    FilteredChoiceDialog(wxWindow* parent, ChoiceRequest request);

protected:
    void DoFilter();
    virtual bool showsCategory(int) const { return true; }

private:
    wxTextCtrl* filterText;
};

/// Adds a check box for each category.
class CategoryChoiceDialog final : public FilteredChoiceDialog {
public:
    CategoryChoiceDialog(wxWindow* parent, ChoiceRequest request);

    void ShowOnlyCategory(int category);

private:
    bool showsCategory(int category) const override;
    void OnCheck();

    wxCheckListBox* categoryList;
    /// A copy of the check marks, which are slow to ask for once per entry.
    std::vector<bool> checked;
};

/// A category dialog for a list that has categories, else a filtered one.
FilteredChoiceDialog* NewFilteredDialog(wxWindow* parent, ChoiceRequest request);

} // namespace lumbrix
