/*
 * Runs each fuzz target on its own seeds, which must be accepted, and on stored findings, which
 * must only not throw; an alarm ends the process if that takes too long.
 */
#include "fuzz/workbench.h"
#include "support/disk.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace lumbrix::test {
namespace {

class Replay : public testing::TestWithParam<const fuzz::Target*> {
    // Declared before the workbench, so it exists first and goes last.
    ScratchFolder folder;

protected:
    fuzz::Workbench workbench;
};

TEST_P(Replay, SeedsGoAllTheWayAndFindingsDoNoHarm)
{
    // Some findings are inputs that once took hours.
    constexpr unsigned SecondsAllowed = 120;
    ::alarm(SecondsAllowed);

    const fuzz::Target& target = *GetParam();
    const std::vector<Bytes> seeds = target.seeds();
    ASSERT_FALSE(seeds.empty());
    for (std::size_t i = 0; i < seeds.size(); ++i)
        EXPECT_TRUE(workbench.run(target, seeds[i])) << "seed " << i;

    // The result is ignored, as a finding may well be rejected.
    for (const fs::path& finding : ListFolder(fs::path(FINDINGS) / target.name))
        EXPECT_NO_THROW(workbench.run(target, ReadFile(finding).value())) << finding;
    ::alarm(0);
}

INSTANTIATE_TEST_SUITE_P(, Replay, testing::ValuesIn(fuzz::Targets),
                         [](const auto& info) { return info.param->name; });

} // namespace
} // namespace lumbrix::test
