#pragma once

// Scene lighting files (".lit"): a line of five flags, then a line of 22 numbers for each light.

#include "scene/lights.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumbrix {

std::string FormatLighting(const Lighting& lighting);

/// `current` with all that the text holds laid over it; nothing unless the text reads in full.
std::optional<Lighting> ParseLighting(std::string_view text, const Lighting& current);

} // namespace lumbrix
