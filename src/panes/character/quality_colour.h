#pragma once

#include <wx/colour.h>

namespace lumbrix {

inline constexpr int CommonQuality = 1;

/// The colour of an item's name. A common item, or one of unknown quality, has that of plain text:
/// black, unless the theme is dark.
wxColour ItemQualityColour(int quality);

} // namespace lumbrix
