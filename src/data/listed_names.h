#pragma once

// The names that an archive's list file gives, within the bounds of what the program can use.

#include "data/archive_reader/protocol.h"
#include "platform/files.h"

#include <string_view>
#include <vector>

namespace lumbrix {

/// Parts of a name, between backslashes or slashes. The game nests its files a few folders deep,
/// ten at the most, and a mod has room to spare here. The file tree lays out and paints a row by
/// recursing once for each folder above it, so a deeper name would end the program on its stack.
inline constexpr std::size_t DeepestListedName = 32;

/// Bytes of a name. The archive reader is never asked for a longer one: it could be listed, never
/// read.
inline constexpr std::size_t LongestListedName = reader::LongestName;

/// The names of a list file, whose lines end in CR LF; an empty line ends the list. They point into
/// `text`. Names longer or deeper than the bounds are skipped, and one log line says how many of
/// the `archive`'s were, and which came first.
std::vector<std::string_view> ParseListFile(std::string_view text, const fs::path& archive);

} // namespace lumbrix
