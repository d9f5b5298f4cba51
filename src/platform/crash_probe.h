#pragma once

#include "platform/files.h"

#include <chrono>
#include <span>
#include <string>

namespace lumbrix {

/// A program that tries out what might end or hang the process that did it, such as a library
/// that aborts on damaged input.
struct CrashProbe {
    fs::path program;
    /// It is killed when it has not ended by then.
    std::chrono::milliseconds limit;
};

/// Runs the probe with `arguments` in a process of its own, which starts afresh, and tells whether
/// it failed: it crashed, ended with another status than 0, did not end within its limit, or
/// could not be started, which is logged. It has no input or output.
bool WouldCrash(const CrashProbe& probe, std::span<const std::string> arguments);

} // namespace lumbrix
