#pragma once

#include <chrono>
#include <cstdint>

namespace lumbrix {

/// A steady clock that wraps after 49 days; take differences as unsigned 32-bit numbers.
inline std::uint32_t ClockMilliseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace lumbrix
