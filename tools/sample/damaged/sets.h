#pragma once

#include "platform/files.h"

#include <span>
#include <string>

namespace lumbrix::sample::damaged {

/// The small archives of the tests. Each holds a damaged file, "damaged.txt" but for a damaged
/// "(signature)", and a sound "sound.txt"; those of an update patch the files of those names in a
/// base archive, which the tests write with `FixtureText`.
void WriteFixtures(const fs::path& folder);
Bytes FixtureText();

/// Folders under `folder`, each holding the archives to add to the Data folder of the sample game
/// in `game`, which damage one of its files, and a "readme" that says which and how. All of them
/// but "huge-list-file", or those chosen.
void WriteCases(const fs::path& game, const fs::path& folder, std::span<const std::string> chosen);

} // namespace lumbrix::sample::damaged
