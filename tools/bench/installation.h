#pragma once

#include "sample/game.h"

namespace lumbrix::bench {

inline constexpr std::size_t LargeArchiveNames = 150'000;
inline constexpr std::size_t LargeArchiveModels = 25'000;

/// An archive with as many names as the real game has, each of a few bytes. Writing it takes a
/// minute, so it is kept in the build folder.
fs::path LargeArchive();

/// Writes a game of the given content beside the large archive, makes its folder the working
/// folder and returns it. `sample::OpenGame(folder)` opens it.
fs::path Install(std::string_view name, const sample::Game::Content& addContent);

} // namespace lumbrix::bench
