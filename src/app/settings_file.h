#pragma once

#include "app/config_file.h"
#include "data/discovery.h"

namespace lumbrix {

/// Reads the settings from `configPath` and completes them: the game's folder, its archives and
/// the language. True means that there is no game, the user has been told, and start-up must end.
[[nodiscard]] bool LoadSettings(const StartupQuestions& ask);

/// Writes the groups /Locale and /Settings. Throws `FileError`.
void SaveSettings();

/// The group /Graphics, which is saved with the session.
std::span<const ConfigKey> GraphicsKeys();

} // namespace lumbrix
