/*
 * Checks on two threads that HoldLog collects what its own thread logs, while lines from elsewhere
 * still reach the log.
 */
#include "platform/log.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

TEST(Log, HoldsTheLinesOfItsOwnThreadOnly)
{
    LogCapture log;
    // The two promises force the order: "main" is logged while the worker is between its two held
    // lines.
    std::promise<void> holding;
    std::promise<void> mainLogged;
    std::vector<std::string> held;
    std::thread worker([&] {
        held = HoldLog([&] {
            LogLine("first");
            holding.set_value();
            mainLogged.get_future().wait();
            // The nested hold takes "inner" for itself, so the outer one gets only its count, as
            // "second 1".
            const std::vector<std::string> inner = HoldLog([] { LogLine("inner"); });
            Log("second {}", inner.size());
        });
        LogLine("after");
    });
    holding.get_future().wait();
    LogLine("main");
    mainLogged.set_value();
    worker.join();

    EXPECT_THAT(held, ElementsAre("first", "second 1"));
    EXPECT_EQ(log.text, "main\nafter\n");
}

} // namespace
} // namespace lumbrix::test
