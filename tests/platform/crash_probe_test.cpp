// Trials as a program runs them, also in a process that inherits what its parent set or limits.

#include "platform/crash_probe.h"
#include "platform/scope_exit.h"
#include "support/disk.h"
#include "support/tools.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>

namespace lumbrix::test {
namespace {

using namespace std::chrono_literals;

class CrashTrialTest : public testing::Test {
protected:
    /// The probe runs the one argument of each trial as a shell command.
    CrashTrialTest()
        : probe{folder.write("probe", std::string_view("#!/bin/sh\neval \"$1\"\n")), 20s}
    {
        fs::permissions(probe.program, fs::perms::owner_exec | fs::perms::others_exec,
                        fs::perm_options::add);
    }

    /// The verdicts on `commands` that the trial starter prints, started through `launcher`.
    std::string verdicts(std::vector<std::string> launcher,
                         const std::vector<std::string>& commands) const
    {
        launcher.insert(launcher.end(), {TRIAL_STARTER, std::to_string(probe.limit.count()),
                                         probe.program.string()});
        launcher.insert(launcher.end(), commands.begin(), commands.end());
        return RunTool(launcher);
    }

    ScratchFolder folder;
    CrashProbe probe;
};

TEST_F(CrashTrialTest, TakesEachVerdictFromTheProbeWhateverThePassedOnDispositions)
{
    // What a process ignores, the programs that it becomes and starts ignore too.
    const std::vector<std::string> ignoring{"env", "--ignore-signal=CHLD,TERM"};
    EXPECT_EQ(
        verdicts(ignoring, {"exit 0", "kill -SEGV $$", "exit 3", "kill -TERM $$", "sleep 0.2"}),
        "passed\nfailed\nfailed\nfailed\npassed\n");
}

TEST_F(CrashTrialTest, RunsAgainWhenTheStatusWasTakenElsewhere)
{
    for (const auto& [command, fails] :
         {std::pair{"sleep 0.3", false}, std::pair{"sleep 0.3; kill -SEGV $$", true}}) {
        CrashTrial trial(probe, std::array{std::string(command)});
        // While SIGCHLD is ignored, the kernel discards the status of a probe that ends.
        const auto ignored = ScopeExit(
            [previous = std::signal(SIGCHLD, SIG_IGN)] { std::signal(SIGCHLD, previous); });
        EXPECT_EQ(trial.failed(), fails) << command;
    }
}

TEST_F(CrashTrialTest, WaitsForRoomUnderTheProcessLimit)
{
    // A user of its own has no process but these, and the superuser's exemption ends with the
    // change.
    const std::string user = std::to_string(200000 + getpid());
    constexpr int Room = 3;
    const std::vector<std::string> limited{"prlimit",         "--nproc=" + std::to_string(1 + Room),
                                           "setpriv",         "--reuid=" + user,
                                           "--regid=" + user, "--clear-groups"};
    fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);

    std::vector<std::string> commands;
    std::string allPassed;
    for (int trial = 0; trial < 4 * Room; ++trial) {
        commands.push_back("exec sleep 0.2 # " + std::to_string(trial));
        allPassed += "passed\n";
    }
    EXPECT_EQ(verdicts(limited, commands), allPassed);
}

} // namespace
} // namespace lumbrix::test
