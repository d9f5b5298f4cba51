#include "platform/archive_name.h"
#include "platform/text.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

TEST(Text, LinesEndInEitherWay)
{
    EXPECT_THAT(SplitLines("\xEF\xBB\xBFone\r\n\ntwo\n"), ElementsAre("one", "", "two"));
    EXPECT_THAT(SplitLines("open"), ElementsAre("open"));
    EXPECT_THAT(SplitLines(""), ElementsAre());
}

TEST(Text, LeadingNumbersAreZeroWhenAbsent)
{
    EXPECT_EQ(LeadingInt(" -12 groups"), -12);
    EXPECT_EQ(LeadingInt("x1"), 0);
    EXPECT_EQ(LeadingInt("99999999999"), 0);
    EXPECT_EQ(LeadingFloat("+0.50x"), 0.5f);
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
