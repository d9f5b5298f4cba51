/*
 * Measures elapsed time, heap use and the cost of running other programs, by means of Linux and
 * glibc. Both ways of running a program start it through `Launch` and collect its resource usage
 * with `wait4`. For a program that stays open, the peaks of its helpers are read from /proc while
 * it still runs.
 */
#include "bench/measure.h"

#include "bench/bench.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace lumbrix::bench {
namespace {

pid_t Launch(std::vector<std::string>& command, const fs::path& workingFolder)
{
    // One more slot than there are words: the last stays null, which `execvp` needs as the end of
    // the list.
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(),
                           [](std::string& word) { return word.data(); });

    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        // Only the child changes folder, so a program such as "./lumbrix" is found relative to
        // `workingFolder` while this process stays where it is.
        if (chdir(workingFolder.c_str()) == 0)
            execvp(arguments.front(), arguments.data());
        // Reached only if the program could not be started. `_exit` skips the exit handlers and
        // buffered output that the child copied from its parent.
        _exit(EXIT_FAILURE);
    }
    Require(child > 0, "a new process");
    return child;
}

double PeakBytes(const rusage& usage)
{
    // Linux reports this figure in KiB.
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

/// The most that the process has held, as its status says while it runs.
double PeakBytes(const std::string& process)
{
    std::ifstream status("/proc/" + process + "/status");
    std::string word;
    double kibibytes = 0;
    // If the process is gone or the label is missing, the stream has failed by the end of the
    // loop, the read below changes nothing and the result is 0.
    while (status >> word && word != "VmHWM:")
        ;
    status >> kibibytes;
    return kibibytes * 1024;
}

/// Those of the processes that a process started, and of theirs, added up. Any thread of it may
/// have started them.
double DescendantsPeakBytes(const std::string& process)
{
    // A child that peaked at 30 MiB with a child of its own at 10 MiB adds 40 MiB. With the error
    // code, a process that has ended gives an empty listing instead of an exception.
    double bytes = 0;
    std::error_code error;
    for (const auto& thread : fs::directory_iterator("/proc/" + process + "/task", error)) {
        std::ifstream children(thread.path() / "children");
        for (std::string child; children >> child;)
            bytes += PeakBytes(child) + DescendantsPeakBytes(child);
    }
    return bytes;
}

} // namespace

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double HeapBytes()
{
    // Large blocks are mapped separately and are not in the first figure, so both are added.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

ProgramCost RunProgram(std::vector<std::string> command, const fs::path& workingFolder)
{
    // Starts as a failure, so a wait that does not deliver a status cannot pass for success.
    int status = -1;
    rusage usage{};
    const double seconds =
        SecondsOf([&] { wait4(Launch(command, workingFolder), &status, 0, &usage); });
    Require(status == 0, command.front() + " to succeed");
    return {seconds, PeakBytes(usage)};
}

ProgramCost RunProgramUntil(std::vector<std::string> command, const fs::path& workingFolder,
                            const fs::path& result)
{
    constexpr int MostMilliseconds = 60'000;

    const fs::path file = workingFolder / result;
    // A result left by an earlier run would end the wait at once.
    fs::remove(file);
    pid_t child = 0;
    const double seconds = SecondsOf([&] {
        child = Launch(command, workingFolder);
        for (int waited = 0; waited < MostMilliseconds && !IsFile(file); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Must come before the kill: afterwards the program's entries in /proc no longer lead to its
    // helpers.
    const double helpers = DescendantsPeakBytes(std::to_string(child));
    rusage usage{};
    kill(child, SIGKILL);
    wait4(child, nullptr, 0, &usage);
    // Checked after the kill, so that a program that ran out of time is not left running.
    Require(IsFile(file), command.front() + " to write " + result.string());
    return {seconds, PeakBytes(usage) + helpers};
}

} // namespace lumbrix::bench
