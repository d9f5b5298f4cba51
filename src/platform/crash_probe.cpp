#include "platform/crash_probe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace lumbrix {
namespace {

/// A crash leaves no message and no core file, and runs none of the program's own handlers.
[[noreturn]] void RunQuietly(const std::function<void()>& call) noexcept
{
    close(STDERR_FILENO);
    for (const int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV})
        std::signal(signal, [](int) { _exit(EXIT_FAILURE); });
    call();
    _exit(EXIT_SUCCESS);
}

} // namespace

bool WouldCrash(const std::function<void()>& call)
{
    const pid_t child = fork();
    if (child == 0)
        RunQuietly(call);
    if (child < 0)
        return false;

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status != 0;
}

} // namespace lumbrix
