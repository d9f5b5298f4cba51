#pragma once

#include "character/profile.h"

namespace lumbrix {

/// Several times the size of a real page.
inline constexpr std::size_t LargestProfilePage = std::size_t{256} * 1024;

/// Takes any bytes, and needs neither windows nor tables. Nothing when they are no profile page.
std::optional<Profile> ParseProfilePage(std::string_view page);

} // namespace lumbrix
