/*
 * Tests the animation pane by working its controls and reading the result from the model's player,
 * the pane's labels or the picture in the view. The fixture selects a model in the tree before
 * each test body, so every test starts from that model's standing animation.
 */
#include "fixture/pane_test.h"
#include "panes/anim_control.h"

#include <wx/slider.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

class AnimPane : public PaneTest {
protected:
    AnimPane() { SelectInTree(Beast); }

    /// Each entry as its animation and its loops.
    std::vector<std::pair<int, int>> playList()
    {
        std::vector<std::pair<int, int>> list;
        for (int i = 0; i < player().count; ++i)
            list.emplace_back(player().entries[i].animIndex, player().entries[i].loops);
        return list;
    }

    static bool HasLabel(const wxString& text)
    {
        // Looks only below the animation pane, and compares the whole label.
        return wxWindow::FindWindowByLabel(text, theAnimControl) != nullptr;
    }
};

TEST_F(AnimPane, AModelStartsStandingAndEachEntryPlaysItsOwnAnimation)
{
    EXPECT_THAT(Entries(ids::AnimList),
                testing::UnorderedElementsAre("Walk [0]", "Walk [1]", "Stand [2]", "??? [3]"));
    EXPECT_EQ(TextOf(ids::AnimList), "Stand [2]");
    // The number in an entry's brackets is its animation index, so this is "Stand [2]" with a loop
    // count of 0.
    EXPECT_THAT(playList(), ElementsAre(Pair(2, 0)));

    Click(ids::AnimStop);
    Select(ids::AnimList, "Walk [1]");
    Select(ids::AnimLoops, "3");
    EXPECT_THAT(playList(), ElementsAre(Pair(1, 3)));
    EXPECT_FALSE(player().paused);
    EXPECT_EQ(Find<wxSlider>(ids::AnimFrame).GetMax(), 600);
}

TEST_F(AnimPane, QueuesAnimationsByHandAndByTheirChain)
{
    // Turns off the automatic mode, in which a choice replaces the play list at once; now it waits
    // for the Add button.
    Click(ids::AnimAuto);
    Select(ids::AnimList, "Walk [0]");
    Select(ids::AnimLoops, "2");
    Click(ids::AnimAdd);
    EXPECT_THAT(playList(), ElementsAre(Pair(2, 0), Pair(0, 2)));

    // Chains entry 3 to "Walk [0]", so the first click appends it with the same 2 loops. The
    // second click leaves just the standing entry, dropping the one queued by hand as well.
    model().anims[0].NextAnimation = 3;
    Click(ids::AnimNextAnims);
    EXPECT_THAT(playList(), ElementsAre(Pair(2, 0), Pair(0, 2), Pair(3, 2)));
    Click(ids::AnimNextAnims);
    EXPECT_THAT(playList(), ElementsAre(Pair(2, 0)));

    Click(ids::AnimClear);
    Click(ids::AnimAdd);
    Click(ids::AnimPlay);
    EXPECT_THAT(playList(), ElementsAre(Pair(0, 2)));
    // Frames advance only while events are served, so the test has to pump them.
    EXPECT_TRUE(PumpUntil([&] { return model().anim == 0 && player().frame > 0; }));
}

TEST_F(AnimPane, PausesStepsAndSetsFrameAndSpeed)
{
    Select(ids::AnimList, "Walk [0]");
    Click(ids::AnimPause);
    Slide(ids::AnimFrame, 500);
    Click(ids::AnimNext);
    Click(ids::AnimNext);
    Click(ids::AnimPrevious);
    Pump(30);
    // Two steps forward and one back from 500 make one step of 20. The pump before this would have
    // moved a player that was not paused.
    EXPECT_EQ(player().frame, 520u);
    EXPECT_TRUE(HasLabel("Frame: 520"));

    Click(ids::AnimPause);
    EXPECT_TRUE(player().stepping && !player().paused);

    // The slider counts in tenths: 25 gives 2.5.
    Slide(ids::AnimSpeed, 25);
    EXPECT_EQ(player().speed, 2.5f);
    EXPECT_TRUE(HasLabel("Speed: 2.5x"));
    SelectInTree(Sword);
    EXPECT_FALSE(HasLabel("Speed: 2.5x"));
}

TEST_F(AnimPane, UnlockingOffersTheUpperBodyAndTheMouthInARowOfTheirOwn)
{
    const int lockedHeight = theAnimControl->GetSize().y;
    Click(ids::AnimLock);
    // The content outgrows the old height yet fits the pane, so the pane must have grown with it.
    EXPECT_GT(theAnimControl->contentSize().y, lockedHeight);
    EXPECT_LE(theAnimControl->contentSize().y, theAnimControl->GetSize().y);

    Select(ids::AnimSecondaryList, "Walk [1]");
    Select(ids::AnimMouthList, "??? [3]");
    Slide(ids::AnimMouthSpeed, 0);
    Enter(ids::AnimSplitBone, "7");
    EXPECT_EQ(player().secondaryAnim, 1);
    EXPECT_EQ(player().mouthAnim, 3);
    EXPECT_EQ(player().mouthSpeed, 0);
    EXPECT_EQ(player().secondaryBones, 7u);

    Click(ids::AnimLock);
    EXPECT_EQ(player().secondaryAnim, -1);
    EXPECT_EQ(theAnimControl->GetSize().y, lockedHeight);
}

TEST_F(AnimPane, TheChosenOrAddedSkinShowsInTheView)
{
    EXPECT_THAT(Entries(ids::AnimSkinList), ElementsAre("Blue", "Red"));
    // Either skin may come first, so the expected picture follows the list.
    EXPECT_TRUE(Shows(TextOf(ids::AnimSkinList) == "Red" ? Red : Blue));
    Select(ids::AnimSkinList, "Blue");
    EXPECT_TRUE(Shows(Blue));

    // The two listed skins hold indexes 0 and 1, so the added one gets 2.
    EXPECT_EQ(theAnimControl->AddSkin(TextureGroup::Of(TextureGroup::CreatureBase, {"Red"})), 2);
    EXPECT_EQ(TextOf(ids::AnimSkinList), "Custom");
    EXPECT_TRUE(Shows(Red));
}

} // namespace
} // namespace lumbrix::test
