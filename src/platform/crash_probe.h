#pragma once

#include <functional>

namespace lumbrix {

/// Tries a call in a copy of the process, where it changes nothing here, and tells whether it
/// aborts or faults. It is for libraries that end the program on damaged input.
bool WouldCrash(const std::function<void()>& call);

} // namespace lumbrix
