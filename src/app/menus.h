#pragma once

#include <wx/accel.h>

class wxMenuBar;

namespace lumbrix {

/// The seven menus, with every entry enabled; menu_state.cpp decides which stay so.
wxMenuBar* NewMenuBar();

/// The keys of the commands that have no menu entry. An entry's key is in its label, which leaves
/// a text field its own Ctrl+X and Ctrl+Z.
wxAcceleratorTable KeysWithoutEntry();

} // namespace lumbrix
