#pragma once

#include "sample/game.h"

namespace lumbrix::sample {

/// The ids of the sample's creature types.
enum CreatureType { Beast = 1, Elemental = 4, Humanoid = 7 };

/// Every archive but the locale's has its own copy of this file, which names that archive.
inline constexpr const char* EditionFile = "Interface\\Edition.txt";

/// Everything that the sample game shows.
void AddSampleContent(Game& game);

} // namespace lumbrix::sample
