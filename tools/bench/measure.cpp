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
#include <thread>

namespace lumbrix::bench {
namespace {

pid_t Launch(std::vector<std::string>& command, const fs::path& workingFolder)
{
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(),
                           [](std::string& word) { return word.data(); });

    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        if (chdir(workingFolder.c_str()) == 0)
            execvp(arguments.front(), arguments.data());
        _exit(EXIT_FAILURE);
    }
    Require(child > 0, "a new process");
    return child;
}

double PeakBytes(const rusage& usage)
{
    return static_cast<double>(usage.ru_maxrss) * 1024;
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
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

ProgramCost RunProgram(std::vector<std::string> command, const fs::path& workingFolder)
{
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
    fs::remove(file);
    pid_t child = 0;
    const double seconds = SecondsOf([&] {
        child = Launch(command, workingFolder);
        for (int waited = 0; waited < MostMilliseconds && !IsFile(file); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    rusage usage{};
    kill(child, SIGKILL);
    wait4(child, nullptr, 0, &usage);
    Require(IsFile(file), command.front() + " to write " + result.string());
    return {seconds, PeakBytes(usage)};
}

} // namespace lumbrix::bench
