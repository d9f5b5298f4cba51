/*
 * Drives an `AnimPlayer` by hand through play lists and compares the sequences and frames it
 * reaches. `play` fills the list and `played` ticks until the player pauses, turning each sequence
 * into a letter. The other tests set speed, steps and overlays directly on the player. All of them
 * share three sequences of which the first lasts 1000 and the second 500, and the expected frames
 * follow from those lengths.
 */
#include "scene/model/anim_player.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumbrix::test {
namespace {

class AnimPlayerTest : public testing::Test {
protected:
    void play(const std::vector<AnimPlayer::Entry>& list)
    {
        player.clear();
        // An entry holds its loops first, while `addAnim` takes the index first.
        for (const auto& [loops, index] : list)
            player.addAnim(index, loops);
        player.play();
    }

    /// A letter for each sequence that plays, until the player pauses or eight have played.
    std::string played()
    {
        // `tick` returns 0 as long as the same run of a sequence goes on. The limit of eight ends
        // lists that repeat forever.
        std::string letters;
        while (!player.paused && letters.size() < 8) {
            letters += static_cast<char>('A' + player.animIndex());
            while (player.tick(100) == 0) {
            }
        }
        return letters;
    }

    const std::vector<ModelAnimation> anims{ModelAnimation({.length = 1000}),
                                            ModelAnimation({.length = 500}), ModelAnimation()};
    AnimPlayer player{anims};
};

TEST_F(AnimPlayerTest, FollowsItsList)
{
    // A count of 0 repeats a lone entry forever, but in a longer list it plays once and the list
    // starts over. With -1 the player stays on that entry. In the last case indices 3 and -1 are
    // not accepted, and the list is full after four entries, so the final 2 is dropped.
    const std::pair<std::vector<AnimPlayer::Entry>, std::string> cases[] = {
        {{{0, 1}}, "BBBBBBBB"},
        {{{1, 0}}, "A"},
        {{{3, 0}}, "AAA"},
        {{{2, 1}, {1, 2}, {2, 0}}, "BBCAA"},
        {{{1, 0}, {0, 1}}, "ABABABAB"},
        {{{1, 0}, {-1, 1}}, "ABBBBBBB"},
        {{{1, 0}, {1, 3}, {1, -1}, {1, 1}, {1, 0}, {1, 1}, {1, 2}}, "ABAB"},
    };
    for (const auto& [list, expected] : cases) {
        play(list);
        EXPECT_EQ(played(), expected);
        EXPECT_EQ(player.frame, 0);
        EXPECT_EQ(player.current, expected == "ABBBBBBB" ? 1 : 0) << expected;
    }
}

TEST_F(AnimPlayerTest, RunsBackwardsThroughItsList)
{
    play({{2, 0}, {1, 1}});
    player.next();
    player.next();
    player.speed = -1;

    // Going back past the start lands on the end of a sequence, at 1000 and not 990: what is left
    // of the 10 ms is not carried over.
    EXPECT_EQ(player.tick(10), 1);
    EXPECT_EQ(player.tick(0), 0);
    EXPECT_EQ(player.animIndex(), 0);
    EXPECT_EQ(player.frame, 1000);
    EXPECT_EQ(played(), "A");
    EXPECT_EQ(player.frame, 0);
}

TEST_F(AnimPlayerTest, StepsBySixtieths)
{
    play({{0, 1}, {0, 0}});
    player.next();
    player.pause();
    player.nextFrame();
    // A step is a sixtieth of the sequence's length in whole milliseconds, 1000 / 60 = 16.
    // `takeFrameStep` hands it out once and then gives 0.
    EXPECT_EQ(player.frame, 16);
    EXPECT_EQ(player.takeFrameStep(), 16);
    EXPECT_EQ(player.takeFrameStep(), 0);

    // The first step returns from 16 to 0, the second enters the other sequence from its end. That
    // one is 500 long, so its step is 8.
    player.prevFrame();
    player.prevFrame();
    player.tick(0);
    EXPECT_EQ(player.animIndex(), 1);
    EXPECT_EQ(player.frame, 500 - 8);

    // Without an argument the call undoes the earlier pause and leaves stepping on; with true it
    // pauses and ends stepping.
    player.pause();
    EXPECT_TRUE(player.stepping && !player.paused);
    player.pause(true);
    EXPECT_TRUE(player.paused && !player.stepping);
}

TEST_F(AnimPlayerTest, OverlaysWrapAtTheirOwnSpeeds)
{
    player.secondaryAnim = player.mouthAnim = 1;
    player.speed = 0.5f;
    player.mouthSpeed = 2;
    player.tick(300);
    EXPECT_EQ(player.frame, 150);
    EXPECT_EQ(player.secondaryFrame, 150);
    // The mouth has its own speed: 300 * 2 = 600, which wraps at 500 to 100. The secondary
    // animation follows `speed`.
    EXPECT_EQ(player.mouthFrame, 100);

    player.mouthSpeed = -1;
    player.tick(1150);
    // 100 - 1150 = -1050, and three lengths of 500 bring that back into range at 450.
    EXPECT_EQ(player.mouthFrame, 450);

    player.secondaryAnim = 2;
    // Such speeds give products that no integer frame can hold, so the frame must be kept within
    // the sequence.
    for (const float speed : {std::numeric_limits<float>::quiet_NaN(), 1e38f, -1e38f}) {
        player.speed = speed;
        player.tick(100);
        EXPECT_LE(player.frame, 1000);
        EXPECT_EQ(player.secondaryFrame, 0);
    }
}

} // namespace
} // namespace lumbrix::test
