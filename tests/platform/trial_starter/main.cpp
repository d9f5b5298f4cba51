// Runs a trial of the probe for each of its arguments, side by side as a program runs them, and
// prints their verdicts in order, one a line. The tests start it where they cannot start
// themselves: under another user, a limit or an inherited signal disposition.
//
// trial_starter LIMIT_MS PROBE ARGUMENT...

#include "platform/crash_probe.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3)
        return EXIT_FAILURE;
    const lumbrix::CrashProbe probe{argv[2], std::chrono::milliseconds(std::atoi(argv[1]))};
    const std::vector<std::string> arguments(argv + 3, argv + argc);

    lumbrix::CrashTrials trials;
    for (const std::string& argument : arguments)
        trials.start(probe, {argument});
    // The last verdict is taken first, as the program takes those of the updates, so that the
    // trials started first may hold all the room.
    std::vector<const char*> verdicts(arguments.size());
    for (std::size_t trial = arguments.size(); trial-- > 0;)
        verdicts[trial] = trials.failed(probe, {arguments[trial]}) ? "failed" : "passed";
    for (const char* verdict : verdicts)
        std::cout << verdict << '\n';
    return EXIT_SUCCESS;
}
