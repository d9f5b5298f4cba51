#pragma once

#include <wx/icon.h>

namespace lumbrix {

/// The program's icon, `size` pixels square.
wxIcon MainIcon(int size);

} // namespace lumbrix
