#include "bench/measure.h"

#include "bench/bench.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace lumbrix::bench {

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
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(),
                           [](std::string& word) { return word.data(); });

    int status = -1;
    rusage usage{};
    const double seconds = SecondsOf([&] {
        const pid_t child = fork();
        if (child == 0) {
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
            if (chdir(workingFolder.c_str()) == 0)
                execvp(arguments.front(), arguments.data());
            _exit(EXIT_FAILURE);
        }
        if (child > 0)
            wait4(child, &status, 0, &usage);
    });
    Require(status == 0, command.front() + " to succeed");
    return {seconds, static_cast<double>(usage.ru_maxrss) * 1024};
}

} // namespace lumbrix::bench
