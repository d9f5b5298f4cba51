#pragma once

#include <wx/colour.h>

namespace lumbrix {

inline constexpr int CommonQuality = 1;

/// The colour of an item's name, lighter in a dark theme. A common item, or one of unknown quality,
/// has that of plain text.
wxColour ItemQualityColour(int quality);

} // namespace lumbrix
