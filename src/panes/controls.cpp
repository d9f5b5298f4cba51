/*
 * Creates the controls and sizers of panes and dialogs, and binds a control's handler, if it has
 * one, at its creation. `OnEvent` wraps the handler in `RunCommand`, and `OnTypedValue` adds the
 * rules for when a text field's content is taken. `Row`, `Column`, `Flow`, `Grid` and `Form` pass
 * their cells through `AddCell`, which turns the `grows` flag into a proportion and decides which
 * cells get a border.
 */
#include "panes/controls.h"

#include "panes/flow_sizer.h"
#include "panes/prompts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace lumbrix {
namespace {

/// The room on each side of a cell; neighbours are twice as far apart.
constexpr int CellBorder = 2;
constexpr int Margin = 4;
constexpr int ButtonPadding = 10;
constexpr int ListWidth = 120;
constexpr int SliderWidth = 90;

/// Calls `handler` with the number that the event carries: an index, a value or a check state.
template <class Handler>
void OnEvent(wxWindow* control, const wxEventTypeTag<wxCommandEvent>& type, Handler handler)
{
    // An empty `std::function` throws when it is called, so nothing is bound for one.
    if (!handler)
        return;
    control->Bind(type, [control, handler = std::move(handler)](const wxCommandEvent& event) {
        RunCommand(
            [&] {
                // Settled at compile time: a button's handler takes no argument, while a check
                // box's gets 0 or 1 turned into a bool.
                if constexpr (std::is_invocable_v<Handler>)
                    handler();
                else
                    handler(event.GetInt());
            },
            control);
    });
}

/// Runs `handler` whenever the field's text counts as given, by `taking`.
void OnTypedValue(wxTextCtrl* field, std::function<void()> handler, Taking taking)
{
    if (taking == Taking::AsTyped) {
        // This binding gets a copy, because the next one moves the handler away.
        OnEvent(field, wxEVT_TEXT, handler);
        OnEvent(field, wxEVT_TEXT_ENTER, std::move(handler));
        return;
    }
    const auto take = [field, handler = std::move(handler)] {
        // Before the handler, so that a box that it opens, and takes the focus, takes nothing more.
        field->DiscardEdits();
        RunCommand(handler, field);
    };
    field->Bind(wxEVT_TEXT_ENTER, [take](const wxCommandEvent&) { take(); });
    field->Bind(wxEVT_KILL_FOCUS, [field, take](wxFocusEvent& event) {
        // Without this the control itself would not learn that it lost the focus.
        event.Skip();
        // Enter has cleared the modified mark, so leaving the field afterwards does not run the
        // handler a second time. A field that loses the focus while it is being destroyed runs
        // nothing.
        if (field->IsModified() && !field->IsBeingDeleted())
            take();
    });
}

/// Only windows get a border, so that nested layouts line up with their neighbours.
void AddCell(wxSizer* layout, const Cell& cell, wxSizerFlags flags)
{
    flags.Proportion(cell.grows ? 1 : 0);
    if (cell.window != nullptr)
        layout->Add(cell.window, flags.Border(wxALL, CellBorder));
    else
        layout->Add(cell.sizer, flags);
}

wxSizer* Fill(wxSizer* layout, const std::vector<Cell>& cells, const wxSizerFlags& flags)
{
    for (const Cell& cell : cells)
        AddCell(layout, cell, flags);
    return layout;
}

unsigned char ToChannel(float value)
{
    constexpr float Full = 255;
    // The limits come before the cast, which is undefined for a number that does not fit the type.
    // 0.5 gives 127.5, cut to 127; 1.8 gives 255; a negative number or NaN fails the comparison
    // and gives 0.
    return value > 0 ? static_cast<unsigned char>(std::min(value, 1.0f) * Full) : 0;
}

} // namespace

wxColour ToWxColour(const Vector3& colour)
{
    return {ToChannel(colour.x), ToChannel(colour.y), ToChannel(colour.z)};
}

wxStaticText* NewLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

wxButton* NewButton(wxWindow* parent, int id, const wxString& label, std::function<void()> onClick)
{
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // The style spares it the standard width, but takes all its padding too.
    button->SetInitialSize(button->GetBestSize() + wxSize(ButtonPadding, 0));
    OnEvent(button, wxEVT_BUTTON, std::move(onClick));
    return button;
}

wxCheckBox* NewCheckBox(wxWindow* parent, int id, const wxString& label, bool checked,
                        std::function<void(bool)> onToggle)
{
    auto* box = new wxCheckBox(parent, id, label);
    box->SetValue(checked);
    OnEvent(box, wxEVT_CHECKBOX, std::move(onToggle));
    return box;
}

wxComboBox* NewComboBox(wxWindow* parent, int id, std::function<void(int)> onSelect, long style)
{
    auto* list = new wxComboBox(parent, id, {}, wxDefaultPosition, wxSize(ListWidth, -1), 0,
                                nullptr, wxCB_READONLY | style);
    OnEvent(list, wxEVT_COMBOBOX, std::move(onSelect));
    return list;
}

wxChoice* NewChoice(wxWindow* parent, int id, const std::vector<wxString>& entries,
                    std::function<void(int)> onSelect)
{
    auto* list = new wxChoice(parent, id, wxDefaultPosition, wxSize(ListWidth, -1),
                              static_cast<int>(entries.size()), entries.data());
    // Position 0 exists only if there are entries. Setting it sends no event, so `onSelect` does
    // not run for it.
    if (!entries.empty())
        list->SetSelection(0);
    OnEvent(list, wxEVT_CHOICE, std::move(onSelect));
    return list;
}

wxSlider* NewSlider(wxWindow* parent, int id, SliderRange range, std::function<void(int)> onMove,
                    long style)
{
    auto* slider = new wxSlider(parent, id, range.value, range.min, range.max, wxDefaultPosition,
                                wxSize(SliderWidth, -1), wxSL_HORIZONTAL | style);
    OnEvent(slider, wxEVT_SLIDER, std::move(onMove));
    return slider;
}

wxTextCtrl* NewTextField(wxWindow* parent, int id, const wxString& text, int columns,
                         std::function<void()> onValue, Taking taking)
{
    // Without this style Enter sends no `wxEVT_TEXT_ENTER`. A field that has no handler does
    // without it and leaves the key to the dialog.
    auto* field = new wxTextCtrl(parent, id, text, wxDefaultPosition, wxDefaultSize,
                                 onValue ? wxTE_PROCESS_ENTER : 0);
    // The width is measured on a sample: 5 columns are as wide as "00000".
    field->SetInitialSize(field->GetSizeFromText(wxString('0', columns)));
    if (onValue)
        OnTypedValue(field, std::move(onValue), taking);
    return field;
}

Cell Grow(Cell cell)
{
    cell.grows = true;
    return cell;
}

wxSizer* Row(const std::vector<Cell>& cells)
{
    return Fill(new wxBoxSizer(wxHORIZONTAL), cells, wxSizerFlags().CentreVertical());
}

wxSizer* Column(const std::vector<Cell>& cells)
{
    return Fill(new wxBoxSizer(wxVERTICAL), cells, wxSizerFlags().Expand());
}

wxSizer* Flow(const std::vector<Cell>& cells)
{
    return Fill(new FlowSizer, cells, wxSizerFlags().CentreVertical());
}

wxSizer* Grid(int columns, const std::vector<Cell>& cells)
{
    auto* grid = new wxFlexGridSizer(columns);
    for (const Cell& cell : cells)
        AddCell(grid, cell, wxSizerFlags().Expand().CentreVertical());
    // A column that is not marked growable keeps its natural width, so each one is marked, with
    // equal shares.
    for (int column = 0; column < columns; ++column)
        grid->AddGrowableCol(column);
    return grid;
}

wxSizer* Form(wxWindow* parent, const std::vector<FormRow>& rows)
{
    auto* form = new wxFlexGridSizer(2);
    // Column 1 holds the fields. The labels in column 0 stay as wide as the longest of them.
    form->AddGrowableCol(1);
    for (const FormRow& row : rows) {
        AddCell(form, NewLabel(parent, row.label), wxSizerFlags().CentreVertical());
        AddCell(form, row.field, wxSizerFlags().Expand().CentreVertical());
    }
    return form;
}

wxSizer* WithMargin(wxSizer* content)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, wxSizerFlags(1).Expand().Border(wxALL, Margin));
    return outer;
}

wxRect ScreenArea(const wxWindow& window)
{
    return wxDisplay(&window).GetClientArea();
}

void KeepWithin(wxWindow& window, const wxRect& area)
{
    wxRect placed = window.GetRect();
    wxSize size = placed.GetSize();
    // The size comes first: `std::clamp` needs a lower bound that does not exceed the upper one,
    // which holds only once the window is no larger than the area.
    size.DecTo(area.GetSize());
    placed.SetSize(size);
    // `GetRight` is the last pixel inside the area, hence the 1. In an area from 0 to 999, a
    // window 300 wide at 900 moves to 700.
    placed.x = std::clamp(placed.x, area.x, area.GetRight() + 1 - placed.width);
    placed.y = std::clamp(placed.y, area.y, area.GetBottom() + 1 - placed.height);
    window.SetSize(placed);
}

} // namespace lumbrix
