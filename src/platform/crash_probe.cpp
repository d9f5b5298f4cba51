#include "platform/crash_probe.h"

#include "platform/log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <system_error>
#include <thread>

namespace lumbrix {
namespace {

using Clock = std::chrono::steady_clock;

/// A probe takes some milliseconds, so waking more often gains nothing.
constexpr auto PollInterval = std::chrono::milliseconds(1);

/// posix_spawn makes no copy of this process's memory: nothing of its locks or threads reaches the
/// new program, and its standard streams lead nowhere.
std::optional<pid_t> Start(const CrashProbe& probe, std::span<const std::string> arguments)
{
    std::vector<char*> argv{const_cast<char*>(probe.program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    pid_t child = 0;
    const int error =
        posix_spawn(&child, probe.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log("Error: could not start {}: {}", probe.program.string(),
            std::generic_category().message(error));
        return std::nullopt;
    }
    return child;
}

/// The status of the child, or nothing when it is still running at `deadline`.
std::optional<int> WaitUntil(pid_t child, Clock::time_point deadline)
{
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return status;
        // Whoever else took its status took the answer with it.
        if (ended < 0 && errno != EINTR)
            return EXIT_FAILURE;
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(PollInterval);
    }
}

void KillAndReap(pid_t child)
{
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

CrashTrial::CrashTrial(const CrashProbe& probe, std::span<const std::string> arguments)
    : child(Start(probe, arguments)), deadline(Clock::now() + probe.limit)
{
}

CrashTrial::~CrashTrial()
{
    if (child && !verdict)
        KillAndReap(*child);
}

bool CrashTrial::failed()
{
    if (!verdict) {
        const std::optional<int> status = child ? WaitUntil(*child, deadline) : std::nullopt;
        if (child && !status)
            KillAndReap(*child);
        verdict = !status || *status != 0;
    }
    return *verdict;
}

} // namespace lumbrix
