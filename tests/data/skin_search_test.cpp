/*
 * Runs FindSkins over tiny games whose tables and texture files come from AddCreatures or
 * AddItems. SkinsOf flattens the result into strings, so that base, textures and order are
 * compared at once. StartsOf draws from pickStart repeatedly to see which skins may be chosen at
 * random.
 */
#include "data/skin_search.h"
#include "platform/scope_exit.h"
#include "support/games.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

void AddCreatures(sample::Game& game)
{
    using Models = CreatureModelDB;
    using Displays = CreatureDisplayInfoDB;
    game.addRow(creaturemodeldb, {{Models::ID, 7}, {Models::Filename, "Creature\\Bear\\Bear.mdx"}});
    game.addRow(creaturemodeldb, {{Models::ID, 8},
                                  {Models::Kind, Models::KindWithoutSkins},
                                  {Models::Filename, "Creature\\Owl\\Owl.mdx"}});
    const auto addDisplay = [&](int model, const char* first, const char* third) {
        game.addRow(creaturedisplaydb, {{Displays::ModelID, model},
                                        {Displays::FirstSkin, first},
                                        {Displays::FirstSkin + 2, third}});
    };
    addDisplay(7, "Brown", "");
    addDisplay(7, "Black", "Claws");
    // Without a first skin the row yields nothing, so Orphan is not expected anywhere.
    addDisplay(7, "", "Orphan");
    addDisplay(8, "Barn", "");
    // White.BLP must be found despite its upper case. Tiny lies in a subfolder and Beard in a
    // folder that merely begins like Bear, so neither belongs to the bear. Brown is in the table
    // too and may be listed just once.
    for (const char* name : {"Bear\\Brown.blp", "Bear\\White.BLP", "Bear\\Cub\\Tiny.blp",
                             "Bearded\\Beard.blp", "Owl\\Snowy.blp", "Owl\\Tawny.blp"})
        game.addFile(std::string("Creature\\") + name, ToBytes("texture"));
}

void AddItems(sample::Game& game)
{
    using Displays = ItemDisplayInfoDB;
    game.addRow(itemdisplaydb, {{Displays::Model, "Helm_01.mdx"}, {Displays::Texture, "Gold"}});
    // A display without a texture adds no skin beside Gold.
    game.addRow(itemdisplaydb, {{Displays::Model, "Helm_01.mdx"}});
    game.addRow(itemdisplaydb, {{Displays::Model, "LPad.mdx"},
                                {Displays::SecondModel, "RPad.MDX"},
                                {Displays::Texture, "Left"},
                                {Displays::SecondTexture, "Right"}});
    game.addFile("Item\\Shoulder\\RPad_Rusty.blp", ToBytes("texture"));
    game.addFile("Item\\Shoulder\\Other.blp", ToBytes("texture"));
}

/// Each skin as "base first,second,third".
std::vector<std::string> SkinsOf(std::string_view model)
{
    std::vector<std::string> skins;
    for (const auto& [base, count, tex] : FindSkins(model).skins)
        skins.push_back(std::to_string(base) + " " + tex[0] + "," + tex[1] + "," + tex[2]);
    return skins;
}

std::set<int> StartsOf(std::string_view model)
{
    const SkinChoices choices = FindSkins(model);
    std::set<int> starts;
    // If two starts are equally likely, 200 draws miss one of them with a chance of 2 in 2^200.
    for (int i = 0; i < 200; ++i)
        starts.insert(choices.pickStart());
    return starts;
}

TEST(SkinSearch, ACreatureHasTheSkinsOfTheTablesTheUserAndItsFolder)
{
    const TinyGame game(AddCreatures);
    const auto mine =
        Override(userSkins, ParseUserSkins("Creature\\Bear\\Bear.m2\n1\nPink\nA\nB\n"));

    EXPECT_THAT(SkinsOf("Creature\\Bear\\bear.m2"),
                ElementsAre("11 Black,,Claws", "11 Brown,,", "11 Pink,A,B", "11 White,,"));
    // The display's Barn is missing because of the model's kind, yet the folder's textures still
    // count.
    EXPECT_THAT(SkinsOf("Creature\\Owl\\Owl.m2"), ElementsAre("11 Snowy,,", "11 Tawny,,"));
    EXPECT_THAT(SkinsOf("Creature\\Cat\\Cat.m2"), ElementsAre());
}

TEST(SkinSearch, FolderTexturesWidenTheRandomStartOnlyWhenThereIsNothingElse)
{
    const TinyGame game(AddCreatures);
    // White, from the folder, is the third skin but is not drawn, as the tables give two.
    EXPECT_THAT(StartsOf("Creature\\Bear\\Bear.m2"), ElementsAre(0, 1));
    // No table row names this model, so the folder's Brown and White are both possible starts.
    EXPECT_THAT(StartsOf("Creature\\Bear\\Unlisted.m2"), ElementsAre(0, 1));
}

TEST(SkinSearch, AnItemHasTheSkinsOfItsDisplaysAndTheTexturesNamedAfterIt)
{
    const TinyGame game(AddItems);
    EXPECT_THAT(SkinsOf("Item\\Shoulder\\rpad.m2"), ElementsAre("2 RPad_Rusty,,", "2 Right,,"));
    // Under Head the ending _HuM is disregarded and Helm_01 matches; under Weapon the same name
    // finds nothing.
    EXPECT_THAT(SkinsOf("Item\\ObjectComponents\\Head\\Helm_01_HuM.M2"), ElementsAre("2 Gold,,"));
    EXPECT_THAT(SkinsOf("Item\\Weapon\\Helm_01_HuM.m2"), ElementsAre());
    EXPECT_THAT(SkinsOf("Spells\\RPad.m2"), ElementsAre());
}

} // namespace
} // namespace lumbrix::test
