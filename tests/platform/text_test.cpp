/*
 * Checks the splitting of lines, the reading of numbers at the start of a text, and the parts of
 * an archive name.
 */
#include "platform/archive_name.h"
#include "platform/text.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

TEST(Text, LinesEndInEitherWay)
{
    // The byte order mark is dropped and the empty line kept, but the final line end opens no
    // further line.
    EXPECT_THAT(SplitLines("\xEF\xBB\xBFone\r\n\ntwo\n"), ElementsAre("one", "", "two"));
    EXPECT_THAT(SplitLines("open"), ElementsAre("open"));
    EXPECT_THAT(SplitLines(""), ElementsAre());
}

TEST(Text, LeadingNumbersAreZeroWhenAbsent)
{
    EXPECT_EQ(LeadingInt(" -12 groups"), -12);
    EXPECT_EQ(LeadingInt("x1"), 0);
    // Too large for a 32-bit int, the number gives 0 and not the nearest limit.
    EXPECT_EQ(LeadingInt("99999999999"), 0);
    EXPECT_EQ(LeadingFloat("+0.50x"), 0.5f);
    EXPECT_EQ(LeadingFloat("0,7"), 0);
}

TEST(Text, ATypedNumberTakesADecimalCommaOrPoint)
{
    const std::pair<const char*, float> cases[] = {
        {"0,7", 0.7f}, {" -0.75 ", -0.75f}, {"1,5abc", 1.5f}, {"2,5,1", 2.5f}, {",5", 0.5f}};
    for (const auto& [typed, number] : cases)
        EXPECT_EQ(TypedFloat(typed), number) << typed;
    // The second argument is the result when no number can be read, as for a lone comma.
    EXPECT_EQ(TypedFloat("abc", 3), 3);
    EXPECT_EQ(TypedFloat(",", 3), 3);
}

TEST(ArchiveName, ADotInAFolderIsNoExtension)
{
    EXPECT_EQ(StemOf("a.b\\Bear.x.M2"), "Bear.x");
    EXPECT_EQ(ExtensionOf("a.b\\Bear.x.M2"), "m2");
    EXPECT_EQ(ExtensionOf("a.b\\Bear"), "");
    EXPECT_EQ(FolderOf("Bear.m2"), "");
}

} // namespace
} // namespace lumbrix::test
