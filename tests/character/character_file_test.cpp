/*
 * Checks the text form of a whole character: model name, race and gender, looks with the eye glow,
 * items and tabard design. CharacterText writes it; CharacterModelName and ReadCharacterText each
 * take the same text and read their own part of it.
 */
#include "character/character_file.h"

#include <gtest/gtest.h>

namespace lumbrix::test {
namespace {

TEST(CharacterFile, KeepsEverythingInItsLayout)
{
    // Nearly every number is different, so two fields that changed places would not compare equal.
    CharDetails details{.skinColor = 1,
                        .faceType = 2,
                        .hairColor = 3,
                        .hairStyle = 4,
                        .facialHair = 5,
                        .facialColor = 6,
                        .race = 7,
                        .gender = 1,
                        .eyeGlow = EyeGlow::DeathKnight};
    details.equipment[CharSlot::Head] = 100;
    details.equipment[CharSlot::Tabard] = GuildTabardItem;
    details.equipment[CharSlot::Quiver] = 114;
    const TabardDetails tabard{
        .icon = 11, .iconColor = 12, .border = 3, .borderColor = 14, .background = 15};

    const std::string text = CharacterText("Character\\High Elk\\Elk.m2", details, tabard);
    EXPECT_EQ(text, "Character\\High Elk\\Elk.m2\n7 1\n1 2 3 4 5 6 2\n"
                    "100\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n5976\n114\n15 3 14 11 12\n\n");

    // Starts from defaults, so whatever matches below has come from the text.
    CharDetails read;
    TabardDetails readTabard;
    ReadCharacterText(text, read, readTabard);
    EXPECT_EQ(CharacterModelName(text), "Character\\High Elk\\Elk.m2");
    EXPECT_EQ(read, details);
    EXPECT_EQ(readTabard, tabard);
}

TEST(CharacterFile, MayLackTheEyeGlowOrEndEarly)
{
    // The head starts at 77 and the glow at DeathKnight, which tells a value that was left alone
    // from one that was set.
    const struct {
        const char* text;
        const char* model;
        EyeGlow eyeGlow;
        int head;
    } cases[] = {
        {"a.m2\n1 0\n0 0 0 0 0 0\n2\n", "a.m2", EyeGlow::Default, 2},
        {"\xEF\xBB\xBF\r\na.m2 \r\n1 0\r\n0 0 0 0 0 0 \r\n2\r\n", "a.m2", EyeGlow::Default, 2},
        {"a.m2\n1 0\n0 0 0 0 0 0 0\n", "a.m2", EyeGlow::None, 77},
        {"a.m2\n1 0\n0 0 0 0 0 0 9\n0\n", "a.m2", EyeGlow::Default, 0},
        {"a.m2", "a.m2", EyeGlow::Default, 77},
        {" \n", "", EyeGlow::Default, 77},
    };
    for (const auto& [text, model, eyeGlow, head] : cases) {
        CharDetails details{.eyeGlow = EyeGlow::DeathKnight};
        details.equipment[CharSlot::Head] = 77;
        TabardDetails tabard;
        ReadCharacterText(text, details, tabard);
        EXPECT_EQ(CharacterModelName(text), model);
        EXPECT_EQ(details.eyeGlow, eyeGlow) << text;
        EXPECT_EQ(details.equipment[CharSlot::Head], head) << text;
    }
}

} // namespace
} // namespace lumbrix::test
