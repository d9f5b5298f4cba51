// Starts a helper program as the program starts its own, from a thread that ends at once, prints
// "started", and once the helper's channel closes, how it ended. The tests start it where they
// cannot start themselves: under another user, a limit or an inherited signal disposition, or to
// be killed.
//
// child_starter PROGRAM ARGUMENT...

#include "platform/child_process.h"

#include <cstdlib>
#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    using namespace std::chrono_literals;
    using Clock = lumbrix::ChildProcess::Clock;
    if (argc < 2)
        return EXIT_FAILURE;
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    lumbrix::ChildProcess child;
    std::thread([&] {
        child = lumbrix::ChildProcess(argv[1], arguments, Clock::now() + 20s);
    }).join();
    if (!child.running())
        return EXIT_FAILURE;
    std::cout << "started" << std::endl;
    std::uint8_t byte = 0;
    child.receive({&byte, 1}, Clock::now() + 60s);
    std::cout << child.end(1s) << std::endl;
    return EXIT_SUCCESS;
}
