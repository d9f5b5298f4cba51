/*
 * Loads one small creature model and tries the choices a user can make for it: a skin, the
 * animations that follow on, and the bone that splits the body. `wear` passes skin names through
 * `ApplySkin`, and `chainOf` rewires the links between animations and reads the resulting play
 * list from the player. The tests then look at the model's textures, its texture list or its
 * player.
 */
#include "data/user_skins.h"
#include "sample/blp_builder.h"
#include "sample/m2_builder.h"
#include "scene/model/model.h"
#include "scene/model/model_choices.h"
#include "support/games.h"
#include "support/gl_fixture.h"

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

/// It has the first and the third creature skin, and five animations.
void AddBeast(sample::Game& game)
{
    sample::M2 beast{
        .textures = {{.type = TextureType::CreatureSkin1}, {.type = TextureType::CreatureSkin3}},
        .sequences = std::vector<sample::M2Sequence>(5)};
    beast.add(sample::Quad());
    game.addFiles(sample::BuildM2("Creature\\Beast.m2", beast));
    game.addFile("Creature\\Red.blp", sample::BuildPlainBlp(Red));
    game.addFile("Creature\\Blue.blp", sample::BuildPlainBlp(Blue));
}

class ModelChoices : public GlTest {
protected:
    void wear(std::array<std::string, 3> names)
    {
        // Names left out by the caller are empty strings, as the array has three places.
        ApplySkin(model, TextureGroup::Of(TextureGroup::CreatureBase, std::move(names)));
    }

    /// The play list that animation 0 leads to when each links to the one given here.
    std::vector<int> chainOf(const std::vector<std::int16_t>& links)
    {
        // Links beyond those given keep their earlier values, also from a previous call in the
        // same test.
        for (std::size_t i = 0; i < links.size(); ++i)
            model.anims[i].NextAnimation = links[i];
        AnimPlayer& player = *model.animPlayer;
        player.setAnim(0, 0);
        QueueNextAnimations(model, 0, 1);
        std::vector<int> list;
        for (int i = 0; i < player.count; ++i)
            list.push_back(player.entries[i].animIndex);
        return list;
    }

    // The game has to be declared before the model, which loads its files from it.
    TinyGame game{AddBeast};
    Model model{"Creature\\Beast.m2", true};
};

TEST_F(ModelChoices, ASkinFillsTheUsedSlotsEvenPastAnEmptyName)
{
    wear({"Red", "", "Blue"});
    EXPECT_EQ(model.textureAt(0).pixels().at(0, 0), Red);
    // Slot 1 is of the third skin type, so it takes the third name and not the second, which is
    // empty.
    EXPECT_EQ(model.textureAt(1).pixels().at(0, 0), Blue);
    EXPECT_THAT(model.TextureList, ElementsAre("Creature\\Red.blp", "Creature\\Blue.blp"));

    // "Red" is now the second name, for which the model has no slot, so it is not loaded and the
    // old texture is released. The empty third name leaves slot 1 with its blue texture.
    wear({"Blue", "Red"});
    EXPECT_EQ(model.textureAt(0), model.textureAt(1));
    EXPECT_FALSE(texturemanager.has("Creature\\Red.blp"));
}

TEST_F(ModelChoices, TheChainOfNextAnimationsEndsWithTheListOrABadLink)
{
    // The list takes four entries, so the fifth animation is not reached, and an animation linked
    // to itself fills the list in the same way.
    EXPECT_THAT(chainOf({1, 2, 3, 4}), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(chainOf({0}), ElementsAre(0, 0, 0, 0));
    // -1 ends the chain after 2. In the next case 5 does so after 4, since there are five
    // animations, 0 to 4.
    EXPECT_THAT(chainOf({2, 0, -1}), ElementsAre(0, 2));
    EXPECT_THAT(chainOf({4, 0, 0, 0, 5}), ElementsAre(0, 4));
}

TEST_F(ModelChoices, TheSplitKeyBoneIsKeptInRange)
{
    // A value too large is lowered to 35, while a negative one becomes 5 and not 0. Zero itself is
    // accepted.
    for (const auto& [typed, used] : {std::pair{40, 35u}, {-1, 5u}, {0, 0u}}) {
        SetSplitKeyBone(model, typed);
        EXPECT_EQ(model.animPlayer->secondaryBones, used);
    }
}

} // namespace
} // namespace lumbrix::test
