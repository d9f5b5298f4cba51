#pragma once

#include "platform/child_parent.h"
#include "platform/files.h"

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace lumbrix {

/// A helper program in a process of its own, for work that might end or hang the process that did
/// it, such as a library that aborts on damaged input. It starts afresh, with the default signal
/// dispositions, no input or output, this process's standard error, and a stream socket to this
/// process as descriptor `ChildChannel`. It ends with this process, however that ends.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    /// None runs.
    ChildProcess() = default;
    /// Starts the program. One that finds no room under the process limit is started once there
    /// is room, or not at all after `giveUp`. A program that cannot be started is logged.
    ChildProcess(const fs::path& program, std::span<const std::string> arguments,
                 Clock::time_point giveUp);
    ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess() { end(); }

    bool running() const { return process >= 0; }

    /// Sends all of `bytes`. False when the child has ended or not taken them by `until`.
    bool send(ByteView bytes, Clock::time_point until) const;
    /// Fills `destination`. False when the child has ended or not sent it by `until`.
    bool receive(std::span<std::uint8_t> destination, Clock::time_point until) const;

    /// Ends the child, after `grace` unless it has ended by then, and says how it ended, for the
    /// log: "ended by signal 6", "ended with status 1" or "was killed". A child's channel may close
    /// a moment before the kernel has its status.
    std::string end(Clock::duration grace = {});

private:
    /// Names the process even after it ended, so that no signal reaches another process that was
    /// given the same id. -1 while none runs.
    int process = -1;
    int channel = -1;
};

} // namespace lumbrix
