#pragma once

namespace lumbrix {

/// Translates the interface with mo/<locale code>.mo of the working folder, if the language has
/// one. The C locale is left alone, so the language need not be installed on the system.
void LoadTranslation(int language);

} // namespace lumbrix
