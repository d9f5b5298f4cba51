#pragma once

#include "sample/game.h"

namespace lumbrix::bench {

inline constexpr std::size_t LargeArchiveNames = 150'000;
inline constexpr std::size_t LargeArchiveModels = 25'000;

/// An archive with as many names as the real game has, each of a few bytes. Writing it takes a
/// minute, so it is kept in the build folder, one for each kind of header.
fs::path LargeArchive(sample::ArchiveHeader header = sample::ArchiveHeader::Version2);

/// Writes a game of the given content beside the large archive, all with that header, makes its
/// folder the working folder and returns it. `sample::OpenGame(folder)` opens it.
fs::path Install(std::string_view name, const sample::Game::Content& addContent,
                 sample::ArchiveHeader header = sample::ArchiveHeader::Version2);

} // namespace lumbrix::bench
