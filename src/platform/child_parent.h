#pragma once

// How a helper program that `ChildProcess` started keeps from outliving the program that started
// it. Kept to this header, which needs nothing else of the platform.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace lumbrix {

/// Where a helper program started by `ChildProcess` finds its channel to the program.
inline constexpr int ChildChannel = 3;

/// Holds the process id of the program that started the child.
inline constexpr const char* ChildParentVariable = "LUMBRIX_CHILD_PARENT";

/// Has the kernel kill the child once the thread that started it ends, however the program ends.
/// False when the program had ended before that could be set: the child must end at once.
inline bool TiedToParent()
{
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        return false;
    const char* parent = std::getenv(ChildParentVariable);
    return parent != nullptr && std::to_string(getppid()) == parent;
}

} // namespace lumbrix
