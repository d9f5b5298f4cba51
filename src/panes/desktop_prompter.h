#pragma once

namespace lumbrix {

class Prompter;

/// Puts the desktop's own dialogs on the screen.
Prompter& DesktopPrompter();

} // namespace lumbrix
