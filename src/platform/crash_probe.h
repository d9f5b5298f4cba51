#pragma once

#include "platform/files.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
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

/// The probe with `arguments`, run in a process of its own, which starts afresh and has no input or
/// output. It runs from the trial's construction until its verdict is taken, so that several
/// trials can run side by side.
class CrashTrial {
public:
    /// A probe that cannot be started is logged, and fails.
    CrashTrial(const CrashProbe& probe, std::span<const std::string> arguments);
    CrashTrial(const CrashTrial&) = delete;
    CrashTrial& operator=(const CrashTrial&) = delete;
    /// Ends a probe whose verdict was never taken.
    ~CrashTrial();

    /// Whether the probe crashed, ended with another status than 0, could not be started, or had
    /// not ended within its limit from the start, when it is killed. The first call waits.
    bool failed();

private:
    std::optional<pid_t> child;
    std::chrono::steady_clock::time_point deadline;
    std::optional<bool> verdict;
};

} // namespace lumbrix
