#pragma once

namespace lumbrix {

/// Translates the interface with mo/<locale code>.mo of the working folder, if the language has
/// one, and wxWidgets' own dialogs with the catalogue that the system installed for them. GTK's own
/// words follow where the system has the language's locale; without it they stay English, and the
/// interface is translated all the same.
void LoadTranslation(int language);

} // namespace lumbrix
