#pragma once

#include <string>
#include <vector>

namespace lumbrix {

/// The models of the game's sky-box table, each once, and that of Outland; in byte order.
std::vector<std::string> SkyBoxNames();

} // namespace lumbrix
