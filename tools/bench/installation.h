#pragma once

#include "sample/game.h"

namespace lumbrix::bench {

inline constexpr std::size_t LargeArchiveNames = 150'000;
inline constexpr std::size_t LargeArchiveModels = 25'000;

/// As many names as the real game has, each of a few bytes, in one archive or, with a newer header,
/// in a few. Writing them takes a minute or more, so they are kept in the build folder, for each
/// kind of header.
std::vector<fs::path> LargeArchives(sample::ArchiveHeader header = sample::ArchiveHeader::Version2);

/// Writes a game of the given content beside the large archives, all with that header, makes its
/// folder the working folder and returns it. `sample::OpenGame(folder)` opens it.
fs::path Install(std::string_view name, const sample::Game::Content& addContent,
                 sample::ArchiveHeader header = sample::ArchiveHeader::Version2);

} // namespace lumbrix::bench
