#pragma once

// The controls and sizers that every pane and dialog is built from, so that all look alike.
// A control belongs to its parent, and its handler runs inside `RunCommand`.
//
//     SetContent(Column({
//         Row({Grow(list), NewButton(this, ids::AnimAdd, _("Add"), [this] { OnAdd(); })}),
//         Form(this, {{_("Speed"), speed}}),
//         Grow(tree),
//     }));

#include "data/vector.h"

#include <wx/string.h>
#include <wx/translation.h>

#include <functional>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxColour;
class wxComboBox;
class wxRect;
class wxSizer;
class wxSlider;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace lumbrix {

/// Takes GTK's generous padding from the controls that are created inside `window` from now on.
void MakeCompact(wxWindow& window);

/// From red, green and blue between 0 and 1.
wxColour ToWxColour(const Vector3& colour);

wxStaticText* NewLabel(wxWindow* parent, const wxString& text);

wxButton* NewButton(wxWindow* parent, int id, const wxString& label, std::function<void()> onClick);

wxCheckBox* NewCheckBox(wxWindow* parent, int id, const wxString& label, bool checked,
                        std::function<void(bool checked)> onToggle);

/// An empty read-only list, whose width does not depend on its entries. `style` may be
/// `wxCB_SORT`.
wxComboBox* NewComboBox(wxWindow* parent, int id, std::function<void(int index)> onSelect,
                        long style = 0);

/// The first entry is selected.
wxChoice* NewChoice(wxWindow* parent, int id, const std::vector<wxString>& entries,
                    std::function<void(int index)> onSelect);

struct SliderRange {
    int min;
    int max;
    int value;
};

/// `style` may be `wxSL_VALUE_LABEL` or `wxSL_AUTOTICKS`.
wxSlider* NewSlider(wxWindow* parent, int id, SliderRange range,
                    std::function<void(int value)> onMove, long style = 0);

/// When a text field's handler takes its text: always on Enter, and besides that
enum class Taking {
    /// when the user leaves the field, by Tab or a click elsewhere, after changing it;
    OnLeaving,
    /// at every change.
    AsTyped,
};

/// Wide enough for `columns` digits. What stays on the screen is what `onValue` has taken.
wxTextCtrl* NewTextField(wxWindow* parent, int id, const wxString& text, int columns,
                         std::function<void()> onValue = {}, Taking taking = Taking::OnLeaving);

/// A window or a sizer as a part of a layout.
struct Cell {
    Cell(wxWindow* control) : window(control) {}
    Cell(wxSizer* layout) : sizer(layout) {}

    wxWindow* window = nullptr;
    wxSizer* sizer = nullptr;
    bool grows = false;
};

/// Gives the cell the spare width of its row, or the spare height of its column.
Cell Grow(Cell cell);

/// Side by side, centred on one line.
wxSizer* Row(const std::vector<Cell>& cells);

/// One below the other, each as wide as the column.
wxSizer* Column(const std::vector<Cell>& cells);

/// Side by side, centred, on as many lines as the width needs. A growing cell shares the spare
/// width of its line.
wxSizer* Flow(const std::vector<Cell>& cells);

/// Row by row in `columns` columns, which share the spare width.
wxSizer* Grid(int columns, const std::vector<Cell>& cells);

struct FormRow {
    wxString label;
    Cell field;
};

/// Labels on the left, their fields in the rest of the width.
wxSizer* Form(wxWindow* parent, const std::vector<FormRow>& rows);

/// `content` inside the margin of a pane, page or dialog.
wxSizer* WithMargin(wxSizer* content);

/// The part of the window's display that windows may take, without the desktop's panels.
wxRect ScreenArea(const wxWindow& window);

/// Shrinks a top-level window, title bar and borders included, to `area` where it is larger, and
/// moves it into `area`.
void KeepWithin(wxWindow& window, const wxRect& area);

} // namespace lumbrix
