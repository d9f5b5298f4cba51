#pragma once

// The colours of lists with striped rows, for light and for dark themes.

#include <wx/colour.h>

#include <cstddef>

namespace lumbrix {

class RowColours {
public:
    /// Those of the theme now in use.
    RowColours();

    const wxColour& background(std::size_t row) const { return row % 2 == 0 ? even : odd; }
    const wxColour& text() const { return plainText; }

    /// A text colour that was chosen for a white list, made to read well on these rows.
    wxColour legible(const wxColour& colour) const;

private:
    bool dark;
    wxColour even{255, 255, 255};
    wxColour odd{237, 243, 254};
    wxColour plainText{0, 0, 0};
};

} // namespace lumbrix
