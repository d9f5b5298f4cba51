#include "platform/child_process.h"

#include "platform/child_parent.h"
#include "platform/log.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace lumbrix {
namespace {

using Clock = ChildProcess::Clock;

/// How often a child that found no room under the process limit is tried again: the other
/// programs of the same user may end meanwhile.
constexpr auto RetryInterval = std::chrono::milliseconds(10);

/// A killed process ends at once, unless the kernel holds it in a call that cannot be broken off.
constexpr auto KillGrace = std::chrono::seconds(2);

/// A descriptor that names the process for as long as it is open, whatever its id comes to name.
/// The C library's own wrapper lacks C linkage in its header, so the kernel is called directly.
int OpenProcess(pid_t process)
{
    return static_cast<int>(syscall(SYS_pidfd_open, process, 0));
}

/// A parent that ignores SIGCHLD passes that on, and then the kernel discards each child's status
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

/// This process's environment, with its id for the child to know its parent by.
std::vector<std::string> ChildEnvironment()
{
    const std::string prefix = std::string(ChildParentVariable) + "=";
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
/// new program. Nor do its standard input and output, or what this thread did with signals.
int Spawn(const fs::path& program, std::span<const std::string> arguments, int channel,
          pid_t& child)
{
    std::vector<std::string> command{program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = ChildEnvironment();
    const std::vector<char*> argv = Pointers(command);
    const std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    // The duplicate keeps no close-on-exec flag; every other descriptor of this process has one.
    posix_spawn_file_actions_adddup2(&actions, channel, ChildChannel);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    const int error =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

/// The kernel sends a child its parent-death signal when the thread that started it ends, not
/// the process. So every child is started on one thread that lasts as long as the process.
class LastingStarter {
public:
    /// The starter, whose thread waits for room under the process limit until `giveUp`; null
    /// when it found none.
    static LastingStarter* instance(Clock::time_point giveUp)
    {
        // Never destroyed: the thread must outlast every other, until the process ends.
        static LastingStarter* starter = nullptr;
        static std::mutex making;
        const std::scoped_lock lock(making);
        while (starter == nullptr) {
            try {
                starter = new LastingStarter;
            } catch (const std::system_error& error) {
                if (error.code() != std::errc::resource_unavailable_try_again ||
                    Clock::now() >= giveUp)
                    return nullptr;
                std::this_thread::sleep_for(RetryInterval);
            }
        }
        return starter;
    }

    /// Runs the work on the starter's thread, and waits for it.
    int run(std::function<int()> work)
    {
        std::packaged_task<int()> task(std::move(work));
        std::future<int> result = task.get_future();
        {
            const std::scoped_lock lock(mutex);
            tasks.push_back(std::move(task));
        }
        wake.notify_one();
        return result.get();
    }

private:
    LastingStarter()
    {
        std::thread([this] {
            for (;;) {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !tasks.empty(); });
                std::packaged_task<int()> task = std::move(tasks.front());
                tasks.pop_front();
                lock.unlock();
                task();
            }
        }).detach();
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::packaged_task<int()>> tasks;
};

/// Waits until the descriptor is ready for `events`, or `until`. False when that passed first.
bool WaitFor(int descriptor, short events, Clock::time_point until)
{
    pollfd polled{.fd = descriptor, .events = events};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        const int ready =
            poll(&polled, 1, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX)));
        if (ready > 0)
            return true;
        if (ready == 0 ? Clock::now() >= until : errno != EINTR)
            return false;
    }
}

std::string Ending(const siginfo_t& status)
{
    if (status.si_code == CLD_EXITED)
        return "ended with status " + std::to_string(status.si_status);
    return "ended by signal " + std::to_string(status.si_status);
}

} // namespace

ChildProcess::ChildProcess(const fs::path& program, std::span<const std::string> arguments,
                           Clock::time_point giveUp)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        Log("Error: could not start {}: {}", program.string(), std::strerror(errno));
        return;
    }
    LastingStarter* starter = LastingStarter::instance(giveUp);
    const int error = starter == nullptr ? EAGAIN : starter->run([&] {
        KeepChildStatuses();
        for (;;) {
            pid_t child = 0;
            int error = Spawn(program, arguments, ends[1], child);
            if (error == 0) {
                process = OpenProcess(child);
                if (process >= 0)
                    return 0;
                error = errno;
                // No one else waits for it, so its id is its own until it is reaped here.
                ::kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
            if (error != EAGAIN || Clock::now() >= giveUp)
                return error;
            std::this_thread::sleep_for(RetryInterval);
        }
    });
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        Log("Error: could not start {}: {}", program.string(),
            std::generic_category().message(error));
        return;
    }
    channel = ends[0];
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    end();
    process = std::exchange(other.process, -1);
    channel = std::exchange(other.channel, -1);
    return *this;
}

bool ChildProcess::send(ByteView bytes, Clock::time_point until) const
{
    while (!bytes.empty()) {
        if (!WaitFor(channel, POLLOUT, until))
            return false;
        const ssize_t sent = ::send(channel, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(std::max<ssize_t>(sent, 0)));
    }
    return true;
}

bool ChildProcess::receive(std::span<std::uint8_t> destination, Clock::time_point until) const
{
    while (!destination.empty()) {
        if (!WaitFor(channel, POLLIN, until))
            return false;
        const ssize_t received = recv(channel, destination.data(), destination.size(), 0);
        if (received == 0 || (received < 0 && errno != EINTR && errno != EAGAIN))
            return false;
        destination = destination.subspan(static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
    }
    return true;
}

std::string ChildProcess::end(Clock::duration grace)
{
    if (!running())
        return "ended";
    // A child that waits for a request ends by itself once its channel closes.
    close(std::exchange(channel, -1));
    siginfo_t status{};
    std::string ending = "ended";
    WaitFor(process, POLLIN, Clock::now() + grace);
    if (waitid(P_PIDFD, process, &status, WEXITED | WNOHANG) == 0 && status.si_pid != 0) {
        ending = Ending(status);
    } else {
        syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0);
        if (WaitFor(process, POLLIN, Clock::now() + KillGrace))
            waitid(P_PIDFD, process, &status, WEXITED | WNOHANG);
        else
            Log("Warning: a helper process did not end when it was killed");
        ending = "was killed";
    }
    close(std::exchange(process, -1));
    return ending;
}

} // namespace lumbrix
