/*
 * Checks the labels made for animations and geosets, and that an animation's index can be read
 * back from its label.
 */
#include "scene/labels.h"
#include "support/games.h"

#include <gtest/gtest.h>

namespace lumbrix::test {
namespace {

TEST(Labels, AnAnimationsIndexReadsBackWhateverItsName)
{
    const TinyGame game([](sample::Game& content) {
        content.addRow(animdb, {{AnimationDataDB::ID, 4}, {AnimationDataDB::Name, "Walk [99]"}});
    });
    EXPECT_EQ(AnimationLabel(5, 3), "??? [3]");
    EXPECT_EQ(AnimationLabel(4, 12), "Walk [99] [12]");
    // The name has brackets of its own, so the index must come from the last pair: 12, not 99.
    EXPECT_EQ(AnimationIndexOf(AnimationLabel(4, 12)), 12);
}

TEST(Labels, AGeosetShowsItsTypesNameOrElseItsNumber)
{
    const Translator asItIs = [](std::string_view text) { return std::string(text); };
    // 1302 splits into type 13 and number 2. Types 6 and 19 yield no name, so their number is
    // shown.
    EXPECT_EQ(GeosetLabel(1302, 4, asItIs), "4 [Trousers, 2]");
    EXPECT_EQ(GeosetLabel(1801, 0, asItIs), "0 [Belt, 1]");
    EXPECT_EQ(GeosetLabel(603, 1, asItIs), "1 [6, 3]");
    EXPECT_EQ(GeosetLabel(1901, 2, asItIs), "2 [19, 1]");
}

} // namespace
} // namespace lumbrix::test
