#pragma once

// How a probe that `CrashTrial` started keeps from outliving the program that started it. Kept to
// this header, since a probe links nothing of the platform.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace lumbrix {

/// Holds the process id of the program that started the probe.
inline constexpr const char* ProbeParentVariable = "LUMBRIX_PROBE_PARENT";

/// Has the kernel kill the probe once the thread that started it ends, however the program ends.
/// False when the program had ended before that could be set: the probe must end at once.
inline bool TiedToParent()
{
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        return false;
    const char* parent = std::getenv(ProbeParentVariable);
    return parent != nullptr && std::to_string(getppid()) == parent;
}

} // namespace lumbrix
