// The archive probe as a program starts it, from a process that the test ends.

#include "data/mpq_archive.h"
#include "platform/scope_exit.h"
#include "support/disk.h"

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace lumbrix::test {
namespace {

using namespace std::chrono_literals;

pid_t Start(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ), 0);
    return child;
}

/// The running probes that were given `path`; one that has ended has no command line.
std::vector<pid_t> ProbesOf(const fs::path& path)
{
    const std::string command = archiveProbe.program.string() + '\0' + path.string() + '\0';
    std::vector<pid_t> probes;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        // The kernel gives its files no size, so they are read to their end. A process may end
        // while it is read, which the stream takes for a failed read rather than an exception.
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (text.str() == command)
            probes.push_back(std::stoi(entry.path().filename()));
    }
    return probes;
}

bool Within(std::chrono::seconds limit, const std::function<bool()>& condition)
{
    for (const auto end = std::chrono::steady_clock::now() + limit; !condition();) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(ArchiveProbe, EndsWithTheProgramThatStartedItHoweverThatEnds)
{
    const ScratchFolder folder;
    // Opening a pipe waits for a writer, and none comes.
    const fs::path pipe = folder / "pipe.MPQ";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const ScopeExit killLeftovers([&] {
        for (const pid_t probe : ProbesOf(pipe))
            kill(probe, SIGKILL);
    });

    for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
        const pid_t starter = Start({TRIAL_STARTER, "60000", archiveProbe.program, pipe});
        ASSERT_TRUE(Within(20s, [&] { return !ProbesOf(pipe).empty(); })) << strsignal(signal);
        kill(starter, signal);
        waitpid(starter, nullptr, 0);
        EXPECT_TRUE(Within(5s, [&] { return ProbesOf(pipe).empty(); })) << strsignal(signal);
    }
}

} // namespace
} // namespace lumbrix::test
