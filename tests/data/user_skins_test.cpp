/*
 * Feeds skin lists to LoadUserSkins and ParseUserSkins, then checks the groups that AddUserSkins
 * adds and the messages logged. An entry is a model, a number of groups and three texture lines
 * for each group.
 */
#include "data/user_skins.h"
#include "support/disk.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

TEST(UserSkinsTest, KeepsTheFirstEntryOfAModelAndEachGroupOnce)
{
    const ScratchFolder folder;
    // An empty line within a group is an empty texture, and a comment takes no place. The third
    // group repeats the first.
    LoadUserSkins(
        folder.write("Skins.txt", std::string_view("# skins\r\n\r\nCreature\\Bear.m2\r\n3\r\n"
                                                   "a\n# between\nb\n\n"
                                                   "\nsecond\n\n"
                                                   "a\nb\n\n"
                                                   "\ncreature\\bear.m2\n1\nlate\n\n\n")));
    std::set<TextureGroup> groups;
    // Stored models are in lower case, and the caller must ask for them that way.
    EXPECT_FALSE(AddUserSkins("Creature\\Bear.m2", groups));
    EXPECT_TRUE(AddUserSkins("creature\\bear.m2", groups));
    EXPECT_THAT(groups, ElementsAre(FieldsAre(11, 1, ElementsAre("", "second", "")),
                                    FieldsAre(11, 2, ElementsAre("a", "b", ""))));

    // A failed load must also clear the flag left by the successful one.
    LoadUserSkins("missing.txt");
    EXPECT_FALSE(userSkins.loaded);
}

TEST(UserSkinsTest, AnErrorNamesItsLineAndWithdrawsEverySkin)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Bad", "Error - UserSkins: unexpected EOF after 'bad' (line 3)"},
        {"bad\n-1\n", "Error - UserSkins: negativ number of groups specified in line 4"},
        {"bad\n1\na\nb\n", "Error - UserSkins: unexpected EOF at line 6"},
        {"bad\n2000000000\n", "very large number of groups (2000000000) specified in line 4"},
    };
    for (const auto& [text, message] : cases) {
        const LogCapture log;
        userSkins = ParseUserSkins(std::string("good\n0\n") + text);
        std::set<TextureGroup> groups;
        EXPECT_FALSE(AddUserSkins("good", groups));
        EXPECT_THAT(log.text, HasSubstr(message));
    }
}

} // namespace
} // namespace lumbrix::test
