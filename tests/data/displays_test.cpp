/*
 * Checks how display ids are turned into model names, skins and extra ids, using a tiny game whose
 * tables and files are filled in first. An item's model is looked for among the game's files, a
 * creature's comes from its model row, and a dressed character's is put together from race and
 * gender.
 */
#include "data/displays.h"
#include "support/games.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

/// Every column that is read holds a value of its own.
void AddDisplays(sample::Game& game)
{
    using Displays = CreatureDisplayInfoDB;
    using Extra = CreatureDisplayInfoExtraDB;
    // Kind 2 comes back as the second field of the bear's skin, and the .mdx name must be returned
    // as .m2.
    game.addRow(creaturemodeldb, {{CreatureModelDB::ID, 7},
                                  {CreatureModelDB::Kind, 2},
                                  {CreatureModelDB::Filename, "Creature\\Bear\\Bear.mdx"}});
    game.addRow(creaturedisplaydb, {{Displays::ID, 1},
                                    {Displays::ModelID, 7},
                                    {Displays::FirstSkin, "Brown"},
                                    {Displays::FirstSkin + 2, "Claws"}});
    // Only the second skin is named here, which must leave the display without any skin.
    game.addRow(creaturedisplaydb,
                {{Displays::ID, 2}, {Displays::ModelID, 7}, {Displays::FirstSkin + 1, "Fur"}});
    // This row has no model id: its model has to come through extra row 30, then race 4.
    game.addRow(creaturedisplaydb, {{Displays::ID, 3}, {Displays::ExtraID, 30}});
    game.addRow(creatureextradb, {{Extra::ID, 30}, {Extra::Race, 4}, {Extra::Gender, Female}});
    game.addRow(racedb, {{ChrRacesDB::ID, 4}, {ChrRacesDB::FolderName(), "Abc"}});

    game.addRow(itemdisplaydb, {{ItemDisplayInfoDB::ID, 5},
                                {ItemDisplayInfoDB::Model, "Sword_01.mdx"},
                                {ItemDisplayInfoDB::SecondModel, "Helm_01.mdx"}});
    // Sword_01 exists in two folders and the second model has a file too, so the lookup has three
    // to choose from.
    for (const char* file : {"Shield\\Sword_01", "Weapon\\Sword_01", "Head\\Helm_01"})
        game.addFile(fmt::format("Item\\ObjectComponents\\{}.M2", file), {1});
}

TEST(DisplaysTest, NameTheModelsOfItemsCreaturesAndDressedCharacters)
{
    const TinyGame game(AddDisplays);
    // The first model goes before the second, and the Shield folder before Weapon.
    EXPECT_EQ(FindItemModel(5), "Item\\ObjectComponents\\Shield\\Sword_01.M2");
    EXPECT_EQ(FindItemModel(6), std::nullopt);

    const CreatureDisplay bear = FindCreatureDisplay(1).value();
    EXPECT_EQ(bear.modelName, "Creature\\Bear\\Bear.m2");
    EXPECT_EQ(bear.extraId, 0);
    ASSERT_TRUE(bear.skin);
    // The unnamed middle skin stays as an empty string, so Claws keeps its place as the third.
    EXPECT_THAT(*bear.skin,
                FieldsAre(TextureGroup::CreatureBase, 2, ElementsAre("Brown", "", "Claws")));
    EXPECT_FALSE(FindCreatureDisplay(2).value().skin) << "the first skin is not named";

    const CreatureDisplay dressed = FindCreatureDisplay(3).value();
    // Folder name Abc and the gender Female are each used twice, in the path and in the file name.
    EXPECT_EQ(dressed.modelName, "Character\\Abc\\Female\\AbcFemale.m2");
    EXPECT_EQ(dressed.extraId, 30);
    EXPECT_FALSE(FindCreatureDisplay(4));
}

} // namespace
} // namespace lumbrix::test
