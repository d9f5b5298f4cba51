/*
 * Checks the range and repeatability of seeded random numbers and the capitalising of names.
 */
#include "data/game_text.h"
#include "data/random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumbrix::test {
namespace {

TEST(RandomTest, ReachesBothEndsAndRepeatsForASeed)
{
    const auto draw = [](std::uint32_t seed) {
        SeedRandom(seed);
        // The ends are compared exactly, so the draws must be many enough to hit them.
        std::vector<float> values(400'000);
        std::ranges::generate(values, [] { return RandomFloat(-1, 3); });
        return values;
    };
    const std::vector<float> values = draw(1);
    EXPECT_EQ(std::ranges::min(values), -1);
    EXPECT_EQ(std::ranges::max(values), 3);
    EXPECT_TRUE(values == draw(1));
    EXPECT_FALSE(values == draw(2));
}

TEST(GameTextTest, CapitalisesEachRunOfLetters)
{
    // Digits, hyphens, underscores and backslashes separate runs, hence 2Hand.
    std::string text = "STONEGATE\\ice-cream 2hand_x";
    CapitaliseWords(text);
    EXPECT_EQ(text, "Stonegate\\Ice-Cream 2Hand_X");
}

} // namespace
} // namespace lumbrix::test
