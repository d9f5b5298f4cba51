#pragma once

#include <wx/toplevel.h>

namespace lumbrix {

/// Shows Splash.png of the working folder while it lives, but for six seconds at most. The user is
/// told when the picture cannot be read.
class Splash {
public:
    Splash();
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;
    ~Splash();

private:
    /// It closes itself when its time is up, and at any click or key.
    wxWeakRef<wxWindow> screen;
};

} // namespace lumbrix
