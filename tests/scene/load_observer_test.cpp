/*
 * Checks that a `LoadObservation` makes its observer the current one just for its own scope: of
 * two drops reported, the counter hears the one inside the block.
 */
#include "scene/load_observer.h"

#include <gtest/gtest.h>

namespace lumbrix::test {
namespace {

TEST(LoadObserver, HearsOnlyWhileItIsObserving)
{
    struct Counter : LoadObserver {
        void OnModelDropped() override { ++dropped; }
        int dropped = 0;
    } counter;

    {
        const LoadObservation observation(counter);
        CurrentLoadObserver().OnModelDropped();
    }
    CurrentLoadObserver().OnModelDropped();

    EXPECT_EQ(counter.dropped, 1);
}

} // namespace
} // namespace lumbrix::test
