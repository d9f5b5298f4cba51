#pragma once

#include "platform/files.h"

#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumbrix {

/// A program that tries out what might end or hang the process that did it, such as a library
/// that aborts on damaged input.
struct CrashProbe {
    fs::path program;
    /// It is killed when it has not ended by then.
    std::chrono::milliseconds limit;
};

/// The probe with `arguments`, run in a process of its own, which starts afresh, with the default
/// signal dispositions and no input or output. It runs from the trial's start until its verdict is
/// taken, so that several trials can run side by side. The probe ends with the thread that started
/// it, so a trial stays on one thread.
class CrashTrial {
public:
    /// A probe that cannot be started is logged, and fails. One that finds no room under the
    /// process limit waits, and is started later.
    CrashTrial(const CrashProbe& probe, std::span<const std::string> arguments);
    CrashTrial(const CrashTrial&) = delete;
    CrashTrial& operator=(const CrashTrial&) = delete;
    /// Ends a probe whose verdict was never taken.
    ~CrashTrial();

    /// Whether the probe crashed, ended with another status than 0, could not be started, or had
    /// not ended within its limit from its start, when it is killed. The first call waits; it
    /// starts a probe that found no room, once there is room or after a while.
    bool failed();

private:
    friend class CrashTrials;
    using Clock = std::chrono::steady_clock;

    void start();
    bool waiting() const { return !verdict && process < 0; }
    bool running() const { return !verdict && process >= 0; }
    /// Waits for the probe until it ends, its deadline passes or `until`, whichever comes first,
    /// and takes the verdict in the first two cases.
    void await(Clock::time_point until);
    void startWhenRoom();
    void kill();

    CrashProbe probe;
    std::vector<std::string> arguments;
    /// Names the probe's process even after it ended, so that nothing reaches another process that
    /// was given the same id. -1 while none runs.
    int process = -1;
    Clock::time_point deadline;
    int lostStatuses = 0;
    std::optional<bool> verdict;
};

/// Trials that run side by side, as many at once as the process limit allows: one that finds no
/// room starts when another ends. There is one trial for each list of arguments.
class CrashTrials {
public:
    /// Starts the trial unless it was started already.
    void start(const CrashProbe& probe, const std::vector<std::string>& arguments);
    /// The verdict of that trial, started now when it was not. The first call waits.
    bool failed(const CrashProbe& probe, const std::vector<std::string>& arguments);

private:
    /// Waits until one of the running trials ends or is overdue, and takes the verdicts that are
    /// there by then. False when none runs.
    bool settleOne();
    void startWaiting();

    std::map<std::vector<std::string>, CrashTrial> trials;
};

} // namespace lumbrix
