// The rules for races, sets and models that the sample game does not have.

#include "character/character.h"
#include "sample/m2_builder.h"
#include "scene/scene.h"
#include "support/games.h"
#include "support/gl_fixture.h"

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using Type = InventoryType;

// Unlisted gets neither a row in itemdb nor an entry in the item list, so the set below names one
// piece that cannot be looked up.
constexpr int Set = 5, Pads = 1, Knife = 2, Dirk = 3, Ring = 4, Unlisted = 6;
constexpr const char* Bull = "Character\\Bull\\Female\\Body.m2";
constexpr const char* Goblin = "Character\\Goblin\\Male\\Body.m2";
constexpr const char* Stranger = "Character\\Stranger\\Female\\Body.m2";
constexpr const char* Kodo = "creature\\kodobeast\\ridingkodo.m2";

void AddContent(sample::Game& game)
{
    sample::M2 model{.attachments = {{AttachmentPoint{1}}}};
    // Every file holds the same bytes, a model whose sole attachment point is 1. There is an R.m2
    // but no Blade.m2 in the shoulder folder, so of the two models of the display only the second
    // loads as a pad.
    for (const char* name : {Bull, Goblin, Stranger, Kodo, "Item\\ObjectComponents\\Shoulder\\R.m2",
                             "Item\\ObjectComponents\\Weapon\\Blade.m2", "Glow.m2"})
        game.addFiles(BuildM2(name, model));
    game.addRow(racedb, {{ChrRacesDB::ID, 6}, {ChrRacesDB::FolderName(), "Bull"}});
    game.addRow(racedb, {{ChrRacesDB::ID, 9}, {ChrRacesDB::FolderName(), "Goblin"}});

    // All four items share display 1, so one row gives the pads, both weapons and the ring the
    // same models and the same visual.
    for (const auto& [id, type] : {std::pair{Pads, Type::Shoulder},
                                   {Knife, Type::OneHanded},
                                   {Dirk, Type::OneHanded},
                                   {Ring, Type::Ring}}) {
        game.addItem(id, 1, "Item");
        game.addRow(itemdb,
                    {{ItemDB::ID, id}, {ItemDB::DisplayID, 1}, {ItemDB::InventoryType, type}});
    }
    game.addRow(itemdisplaydb, {{IdTable::ID, 1},
                                {ItemDisplayInfoDB::Model, "Blade.mdx"},
                                {ItemDisplayInfoDB::SecondModel, "R.mdx"},
                                {ItemDisplayInfoDB::VisualID, 1}});
    // Three columns name the same effect. The blade has a point for only one of them, and that is
    // why a single glow is expected on it.
    game.addRow(itemvisualsdb, {{IdTable::ID, 1}, {1, 1}, {2, 1}, {3, 1}});
    game.addRow(itemvisualeffectsdb, {{IdTable::ID, 1}, {ItemVisualEffectsDB::Model, "Glow.mdx"}});

    // Ring has no slot to go to and Unlisted has no row. Knife and Dirk both belong in the right
    // hand, where the later column wins. The gap before the tenth column checks that empty columns
    // do not end the search.
    const TableColumn first = ItemSetDB::FirstItem();
    game.addRow(itemsetdb, {{IdTable::ID, Set},
                            {first, Knife},
                            {first + 1, Ring},
                            {first + 2, Unlisted},
                            {first + 3, Dirk},
                            {first + 9, Pads}});
}

class CharacterRules : public GlTest, public testing::WithParamInterface<int> {
protected:
    // The name must be one of the files that AddContent adds, because the loaded node is
    // dereferenced unchecked.
    Character::Skins take(const char* name)
    {
        return character.UpdateModel(*scene.LoadModel(name));
    }

    TinyGame game{AddContent, GetParam()};
    Scene scene;
    Character character{scene};
    const CharDetails& cd = character.cd;
};

INSTANTIATE_TEST_SUITE_P(, CharacterRules, testing::Values(OldestContent, LatestContent),
                         testing::PrintToStringParamName());

TEST_P(CharacterRules, TakesRacesWithoutAnyTextures)
{
    take(Bull);
    EXPECT_THAT((std::array{cd.race, cd.gender, cd.skinColorCount}), ElementsAre(6, Female, 1));
    EXPECT_TRUE(cd.showFeet);
    // Stranger has no row in racedb, so race and gender fall back to 0 and Male although its
    // folder says Female.
    take(Stranger);
    EXPECT_THAT((std::array{cd.race, cd.gender, cd.hairStyleCount}), ElementsAre(0, Male, 1));
    EXPECT_FALSE(cd.showFeet);
    EXPECT_EQ(take(Goblin) == Character::Skins::NoNpcSkins, GetParam() != LatestContent);
    EXPECT_FALSE(cd.useNPC);
}

TEST_P(CharacterRules, ASetFillsTheFirstFittingSlotsWithWhatLoads)
{
    take(Bull);
    character.WearItemSet(Set);
    Equipment expected{};
    expected[CharSlot::Shoulder] = Pads;
    expected[CharSlot::RightHand] = Dirk;
    EXPECT_EQ(cd.equipment, expected);

    // The one pad that has a model, and on the blade the one effect that it has a point for.
    const auto& worn = character.charAtt()->children();
    // Stops the test before the indexing below if a piece is missing.
    ASSERT_EQ(worn.size(), 2);
    EXPECT_EQ(worn[0]->id, 5);
    ASSERT_EQ(worn[1]->children().size(), 1);
    EXPECT_EQ(worn[1]->children()[0]->id, 1);

    ASSERT_TRUE(character.Mount(Kodo));
    EXPECT_EQ(character.charAtt()->scale, 2.25f);
    character.Dismount();
    EXPECT_EQ(character.charAtt()->scale, 1);
}

} // namespace
} // namespace lumbrix::test
