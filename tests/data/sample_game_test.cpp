/*
 * Checks that the sample game opens in two versions with readable archives and tables, and that a
 * tiny game serves the files it was given.
 */
#include "data/mpq.h"
#include "data/settings.h"
#include "sample/content.h"
#include "support/games.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

TEST(SampleGameTest, OpensWithoutAnErrorInBothLayouts)
{
    for (const int version : {30300, 40000}) {
        // Made before the game, so that messages logged while opening it are caught.
        const LogCapture log;
        const SampleGame game(version);
        EXPECT_THAT(log.text, Not(HasSubstr("Error")));
        EXPECT_EQ(TOCVersion, version);
        EXPECT_EQ(archivePaths.size(), 4u);
        EXPECT_EQ(AsText(MPQFile(sample::EditionFile).bytes()), "update");
        EXPECT_EQ(creaturetypedb.getByID(sample::Beast).getString(CreatureTypeDB::Name()), "Beast");
        EXPECT_THAT(ReadComponentText(), HasSubstr("<component "));
    }
}

TEST(SampleGameTest, TinyGameHoldsTheGivenFiles)
{
    const TinyGame game({{"a.txt", ToBytes("first")}});
    // Asked for in another case than stored, so the lookup must ignore case.
    EXPECT_EQ(AsText(MPQFile("A.TXT").bytes()), "first");
}

} // namespace
} // namespace lumbrix::test
