/*
 * Chooses the row and text colours once, at construction: a dark theme replaces the light defaults
 * of the class with colours taken from the system's list box, and a light theme keeps them.
 */
#include "panes/row_colours.h"

#include <wx/settings.h>

namespace lumbrix {
namespace {

// 100 leaves a colour as it is, 200 turns it white.
constexpr int DarkStripeLightness = 105;
constexpr int DarkTextLightness = 155;

} // namespace

RowColours::RowColours() : dark(wxSystemSettings::GetAppearance().IsDark())
{
    if (dark) {
        even = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
        odd = even.ChangeLightness(DarkStripeLightness);
        plainText = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    }
}

// A light theme returns the colour unchanged.
wxColour RowColours::legible(const wxColour& colour) const
{
    return dark ? colour.ChangeLightness(DarkTextLightness) : colour;
}

} // namespace lumbrix
