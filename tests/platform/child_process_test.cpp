// Helpers as the program starts them, also from a process that inherits what its parent set or
// limits, and however that process ends.

#include "platform/child_process.h"
#include "platform/scope_exit.h"
#include "support/disk.h"
#include "support/tools.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

namespace lumbrix::test {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, SaysHowTheChildEndedWhateverThePassedOnDispositions)
{
    // What a process ignores, the programs that it becomes and starts ignore too.
    const std::pair<const char*, const char*> cases[] = {
        {"exit 0", "ended with status 0"},
        {"exit 3", "ended with status 3"},
        {"kill -SEGV $$", "ended by signal 11"},
        {"kill -TERM $$", "ended by signal 15"},
    };
    for (const auto& [command, ending] : cases) {
        EXPECT_EQ(
            RunTool({"env", "--ignore-signal=CHLD,TERM", CHILD_STARTER, "/bin/sh", "-c", command}),
            fmt::format("started\n{}\n", ending));
    }
}

/// Whether a shell can start a subshell under that process limit.
bool StartsUnder(std::size_t limit)
{
    try {
        RunTool({"prlimit", fmt::format("--nproc={}", limit), "/bin/sh", "-c", "(true)"});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// The processes and threads of this user that the process limit counts now, beside one that is
/// started: the least limit under which a shell can start a subshell, less the two. Some of them
/// may not show in /proc, such as those of another container.
std::size_t TasksOfThisUser()
{
    std::size_t low = 1, high = 2;
    while (!StartsUnder(high)) {
        low = high;
        high *= 2;
    }
    while (low + 1 < high) {
        const std::size_t middle = (low + high) / 2;
        (StartsUnder(middle) ? high : low) = middle;
    }
    return high - 2;
}

bool CanMakeUserNamespaces()
{
    try {
        RunTool({"unshare", "--user", "--map-current-user", "true"});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TEST(ChildProcess, WaitsForRoomUnderTheProcessLimit)
{
    // The starter takes three of the room: itself, the thread that asks for the child and the one
    // that starts it. The sleep takes the fourth until it ends and the system reaps it, and then
    // the child can start.
    constexpr std::size_t Room = 4;
    std::vector<std::string> limited;
    if (getuid() == 0) {
        // The superuser is not limited, but a user of its own has no process but these.
        const std::string user = std::to_string(200000 + getpid());
        limited = {"prlimit",         fmt::format("--nproc={}", Room),
                   "setpriv",         "--reuid=" + user,
                   "--regid=" + user, "--clear-groups"};
    } else if (CanMakeUserNamespaces()) {
        // In a user namespace of its own, the count of the user's processes starts afresh.
        limited = {"unshare", "--user", "--map-current-user", "prlimit",
                   fmt::format("--nproc={}", Room)};
    } else {
        // As in a chroot. This test runs alone, so only the user's other programs could change
        // the count meanwhile.
        const std::size_t tasks = TasksOfThisUser();
        std::cout << "No user namespace can be made here, so the limit is set " << Room
                  << " above the " << tasks << " processes and threads of this user.\n";
        limited = {"prlimit", fmt::format("--nproc={}", tasks + Room)};
    }
    limited.insert(limited.end(), {std::string("/bin/sh"), std::string("-c"),
                                   fmt::format("(sleep 0.5 &); exec {} /bin/true", CHILD_STARTER)});
    EXPECT_EQ(RunTool(limited), "started\nended with status 0\n");
}

/// What the process runs; empty once it has ended.
std::string CommandOf(pid_t process)
{
    // The kernel gives its files no size, so they are read to their end. A process may end while
    // it is read, which the stream takes for a failed read rather than an exception.
    std::ifstream command(fmt::format("/proc/{}/cmdline", process), std::ios::binary);
    std::ostringstream text;
    text << command.rdbuf();
    return text.str();
}

/// The running process of `program` that `parent` started, or 0.
pid_t ChildOf(pid_t parent, const std::string& program)
{
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream status(entry.path() / "status");
        std::string line;
        bool isChild = false;
        while (std::getline(status, line))
            isChild = isChild || line == "PPid:\t" + std::to_string(parent);
        const pid_t process = std::atoi(entry.path().filename().c_str());
        if (isChild && CommandOf(process) == program + '\0')
            return process;
    }
    return 0;
}

bool Within(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    for (const auto end = std::chrono::steady_clock::now() + limit; !condition();) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(ChildProcess, EndsWithTheProgramThatStartedItHoweverThatEnds)
{
    for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
        const char* command[] = {CHILD_STARTER, TIED_CHILD, nullptr};
        pid_t starter = 0;
        ASSERT_EQ(posix_spawn(&starter, CHILD_STARTER, nullptr, nullptr,
                              const_cast<char**>(command), environ),
                  0);
        pid_t child = 0;
        ASSERT_TRUE(Within(20s, [&] { return (child = ChildOf(starter, TIED_CHILD)) != 0; }))
            << strsignal(signal);
        const auto running = [&] { return CommandOf(child) == TIED_CHILD + std::string(1, '\0'); };
        const ScopeExit killLeftover([&] {
            if (running())
                kill(child, SIGKILL);
        });
        // It outlives the thread that asked for it.
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(running()) << strsignal(signal);

        kill(starter, signal);
        waitpid(starter, nullptr, 0);
        EXPECT_TRUE(Within(5s, [&] { return !running(); })) << strsignal(signal);
    }
}

} // namespace
} // namespace lumbrix::test
