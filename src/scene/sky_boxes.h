#pragma once

#include <string>
#include <vector>

namespace lumbrix {

/// Offered whatever the table holds.
inline constexpr const char* OutlandSkyBox =
    R"(World\Outland\PassiveDoodads\SkyBox\OutlandSkyBox.m2)";

/// The models of the game's sky-box table, each once, and `OutlandSkyBox`; in byte order.
std::vector<std::string> SkyBoxNames();

} // namespace lumbrix
