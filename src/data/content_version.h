#pragma once

#include <array>

namespace lumbrix {

// The values of `TOCVersion` that the program understands.
inline constexpr int OldestContent = 30100;
inline constexpr int LatestContent = 40000;
inline constexpr std::array SupportedContent{OldestContent, 30200, 30300, LatestContent};

} // namespace lumbrix
