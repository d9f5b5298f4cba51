#include "platform/crash_probe.h"

#include "platform/log.h"
#include "platform/probe_parent.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <system_error>
#include <thread>
#include <utility>

namespace lumbrix {
namespace {

using Clock = std::chrono::steady_clock;

/// How often a probe that found no room tries again while no trial of its own runs to make some:
/// the other programs of the same user may end too.
constexpr auto RetryInterval = std::chrono::milliseconds(10);

/// A killed process ends at once, unless the kernel holds it in a call that cannot be broken off.
constexpr auto KillGrace = std::chrono::seconds(2);

/// A status that someone else took holds no answer, so the probe runs again, this often at most.
constexpr int MostLostStatuses = 2;

/// A descriptor that names the process for as long as it is open, whatever its id comes to name.
/// The C library's own wrapper lacks C linkage in its header, so the kernel is called directly.
int OpenProcess(pid_t process)
{
    return static_cast<int>(syscall(SYS_pidfd_open, process, 0));
}

/// A parent that ignores SIGCHLD passes that on, and then the kernel discards each probe's status
/// as it ends. A handler that someone installed is kept.
void KeepChildStatuses()
{
    struct sigaction current {};
    sigaction(SIGCHLD, nullptr, &current);
    const bool ignored = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
    if (!ignored && (current.sa_flags & SA_NOCLDWAIT) == 0)
        return;
    if (ignored)
        current.sa_handler = SIG_DFL;
    current.sa_flags &= ~SA_NOCLDWAIT;
    sigaction(SIGCHLD, &current, nullptr);
}

/// This process's environment, with its id for the probe to know its parent by.
std::vector<std::string> ProbeEnvironment()
{
    const std::string prefix = std::string(ProbeParentVariable) + "=";
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!std::string_view(*variable).starts_with(prefix))
            variables.emplace_back(*variable);
    }
    variables.push_back(prefix + std::to_string(getpid()));
    return variables;
}

/// The texts as exec takes them, ended by a null pointer.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// posix_spawn makes no copy of this process's memory: nothing of its locks or threads reaches the
/// new program. Nor do its standard streams, or what this thread did with signals.
int Spawn(const CrashProbe& probe, std::span<const std::string> arguments, pid_t& child)
{
    std::vector<std::string> command{probe.program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = ProbeEnvironment();
    const std::vector<char*> argv = Pointers(command);
    const std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    const int error =
        posix_spawn(&child, probe.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

void LogStartError(const CrashProbe& probe, int error)
{
    Log("Error: could not start {}: {}", probe.program.string(),
        std::generic_category().message(error));
}

/// Whether one of the processes has ended before `until`.
bool WaitForAny(std::span<const int> processes, Clock::time_point until)
{
    std::vector<pollfd> polled;
    for (const int process : processes)
        polled.push_back({.fd = process, .events = POLLIN});
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        const int ended =
            poll(polled.data(), polled.size(),
                 static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX)));
        if (ended > 0)
            return true;
        if (ended == 0 ? Clock::now() >= until : errno != EINTR)
            return false;
    }
}

} // namespace

CrashTrial::CrashTrial(const CrashProbe& probe, std::span<const std::string> arguments)
    : probe(probe), arguments(arguments.begin(), arguments.end())
{
    start();
}

CrashTrial::~CrashTrial()
{
    if (running())
        kill();
}

bool CrashTrial::failed()
{
    while (!verdict) {
        if (waiting())
            startWhenRoom();
        else
            await(deadline);
    }
    return *verdict;
}

void CrashTrial::start()
{
    KeepChildStatuses();
    pid_t child = 0;
    int error = Spawn(probe, arguments, child);
    if (error == 0) {
        process = OpenProcess(child);
        if (process < 0) {
            error = errno;
            // No one else waits for it, so its id is its own until it is reaped here.
            ::kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    if (error == EAGAIN)
        return;
    if (error != 0) {
        LogStartError(probe, error);
        verdict = true;
    }
    deadline = Clock::now() + probe.limit;
}

void CrashTrial::await(Clock::time_point until)
{
    if (WaitForAny(std::span(&process, 1), std::min(until, deadline))) {
        siginfo_t status{};
        if (waitid(P_PIDFD, process, &status, WEXITED | WNOHANG) == 0) {
            if (status.si_pid != 0) {
                close(std::exchange(process, -1));
                verdict = status.si_code != CLD_EXITED || status.si_status != 0;
            }
        } else if (errno == ECHILD) {
            close(std::exchange(process, -1));
            if (++lostStatuses <= MostLostStatuses) {
                start();
            } else {
                Log("Error: the status of {} was taken elsewhere", probe.program.string());
                verdict = true;
            }
        }
    }
    if (running() && Clock::now() >= deadline) {
        kill();
        verdict = true;
    }
}

void CrashTrial::startWhenRoom()
{
    const Clock::time_point giveUp = Clock::now() + probe.limit;
    start();
    while (waiting() && Clock::now() < giveUp) {
        std::this_thread::sleep_for(RetryInterval);
        start();
    }
    if (waiting()) {
        LogStartError(probe, EAGAIN);
        verdict = true;
    }
}

void CrashTrial::kill()
{
    syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0);
    siginfo_t status{};
    if (WaitForAny(std::span(&process, 1), Clock::now() + KillGrace))
        waitid(P_PIDFD, process, &status, WEXITED | WNOHANG);
    else
        Log("Warning: {} did not end when it was killed", probe.program.string());
    close(std::exchange(process, -1));
}

void CrashTrials::start(const CrashProbe& probe, const std::vector<std::string>& arguments)
{
    trials.try_emplace(arguments, probe, arguments);
}

bool CrashTrials::failed(const CrashProbe& probe, const std::vector<std::string>& arguments)
{
    CrashTrial& trial = trials.try_emplace(arguments, probe, arguments).first->second;
    // Each probe that ends, or is killed, makes room for another.
    while (trial.waiting() && settleOne())
        trial.start();
    const bool failed = trial.failed();
    startWaiting();
    return failed;
}

bool CrashTrials::settleOne()
{
    std::vector<int> processes;
    Clock::time_point earliest = Clock::time_point::max();
    for (auto& [arguments, trial] : trials) {
        if (trial.running()) {
            processes.push_back(trial.process);
            earliest = std::min(earliest, trial.deadline);
        }
    }
    if (processes.empty())
        return false;
    WaitForAny(processes, earliest);
    for (auto& [arguments, trial] : trials) {
        if (trial.running())
            trial.await(Clock::now());
    }
    return true;
}

void CrashTrials::startWaiting()
{
    for (auto& [arguments, trial] : trials) {
        if (trial.waiting()) {
            trial.start();
            if (trial.waiting())
                return;
        }
    }
}

} // namespace lumbrix
