/*
 * Checks the lists that the program offers for choosing items, sets, classes, NPCs, enchantments
 * and mounts. The Add functions fill the tables of a tiny game with rows that belong in a list and
 * rows that must be left out, and Describe turns a list into lines of text to compare. One test
 * reads the lists as the tables give them; another runs the discoveries, which add items and NPCs
 * that only other tables mention. The mount list depends on file names instead, so its test sets
 * up a game of its own.
 */
#include "character/choice_list.h"
#include "character/discoveries.h"
#include "data/item_list.h"
#include "data/locales.h"
#include "data/npc_list.h"
#include "data/settings.h"
#include "platform/output_file.h"
#include "support/games.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using sample::EveryLanguage;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int Weapon = 2, Armour = 4;

/// Each entry as "name = number", and "in category/hands" when the list has categories.
std::vector<std::string> Describe(const ChoiceList& list)
{
    std::vector<std::string> lines;
    for (const Choice& choice : list.choices) {
        lines.push_back(fmt::format("{} = {}", choice.name, choice.number));
        if (!list.categories.empty()) {
            // A category is an index into the list's categories. The at call throws when it is out
            // of range, so a wrong index fails the test.
            const Category& category = list.categories.at(choice.category);
            lines.back() += fmt::format(" in {}/{}", category.name, category.hands);
        }
    }
    return lines;
}

// Display ids are ten times the item id, so that the two numbers in a name such as "Hat [1] [10]"
// can be told apart.
void AddItems(sample::Game& game)
{
    const auto add = [&](int id, const char* name, InventoryType type, int itemClass,
                         int subclass) {
        game.addRow(itemdb, {{ItemDB::ID, id},
                             {ItemDB::DisplayID, id * 10},
                             {ItemDB::InventoryType, type},
                             {ItemDB::ItemClass, itemClass},
                             {ItemDB::Subclass, subclass}});
        game.addRow(itemdisplaydb, {{ItemDisplayInfoDB::ID, id * 10}});
        // Without a name the item has a row in the table but no entry in the item list. That
        // leaves 5 and 6 for the discovery to find, while 7 has no inventory type and must not
        // turn up at all.
        if (name != nullptr)
            game.addItem(id, 1, name);
    };
    add(1, "Hat", InventoryType::Head, Armour, 1);
    add(2, "Knife", InventoryType::OneHanded, Weapon, 15);
    add(3, "Pike", InventoryType::TwoHanded, Weapon, 6);
    add(4, "Targe", InventoryType::Shield, Armour, 6);
    add(5, nullptr, InventoryType::Belt, Armour, 1);
    add(6, nullptr, InventoryType::Boots, Armour, 1);
    add(7, nullptr, InventoryType::None, 0, 0);

    using Kinds = ItemSubClassDB;
    for (const auto& [itemClass, subclass, hands, name] : {std::tuple{Weapon, 6, 2, "Polearm"},
                                                           {Weapon, 15, 1, "Dagger"},
                                                           {Armour, 1, 0, "Cloth"},
                                                           {Armour, 6, 0, "Shield"}}) {
        game.addRow(itemsubclassdb, {{Kinds::ItemClass(), itemClass},
                                     {Kinds::Subclass(), subclass},
                                     {Kinds::Hands(), hands},
                                     {Kinds::Name(), EveryLanguage{name}}});
    }
    // The item stands in the last column, so a search that stops early would miss it. The last two
    // sets hold only the unnamed item 5: they are missing from the choices until it is known, and
    // the first of them later gives it its name.
    for (const auto& [id, name, item] :
         {std::tuple{1, "b set", 1}, {2, "(Z) set", 2}, {3, "Lost", 5}, {4, "Lost again", 5}}) {
        game.addRow(itemsetdb, {{ItemSetDB::ID, id},
                                {ItemSetDB::Name(), EveryLanguage{name}},
                                {ItemSetDB::FirstItem() + ItemSetDB::ItemCount - 1, item}});
    }
}

void AddPeople(sample::Game& game)
{
    // The packed outfit number holds race, class and gender from the lowest byte up: 0x010801 is
    // race 1, class 8 and gender 1. Class 9 has no row here, so that outfit cannot be offered.
    game.addRow(classdb, {{ChrClassesDB::ID, 8}, {ChrClassesDB::Name(), EveryLanguage{"Mage"}}});
    // The bytes of a woman of race 1 and of a man, both mages, and of a woman of an unknown class.
    for (const auto& [id, bytes] : {std::pair{21, 0x010801}, {22, 0x000801}, {23, 0x010901}})
        game.addRow(startoutfitdb,
                    {{CharStartOutfitDB::ID, id}, {CharStartOutfitDB::RaceClassGender, bytes}});

    for (const auto& [id, name] : {std::pair{1, "Beast"}, {7, "Humanoid"}})
        game.addRow(creaturetypedb,
                    {{CreatureTypeDB::ID, id}, {CreatureTypeDB::Name(), EveryLanguage{name}}});
    game.addNpc(31, 41, 7, "Guard");
    // Type 99 has no row, and the NPC must still land in a category: the list puts it under Beast.
    game.addNpc(32, 42, 99, "Oddity");

    using Displays = CreatureDisplayInfoDB;
    using Extra = CreatureDisplayInfoExtraDB;
    // Displays 41 and 42 belong to the NPCs above. Of the other two only 43 leads to an extra row,
    // so it is the one that the discovery adds.
    for (const auto& [id, extraId] : {std::pair{41, 51}, {42, 0}, {43, 52}, {44, 0}})
        game.addRow(creaturedisplaydb, {{Displays::ID, id}, {Displays::ExtraID, extraId}});
    // The first wears in each column a display that tells the column and that no item has; the
    // second the display of an item and one of the first's.
    sample::Row first{{Extra::ID, 51}};
    for (TableColumn column = Extra::Head; column <= Extra::Cape; ++column) {
        first.emplace_back(column, 900 + column);
        game.addRow(itemdisplaydb, {{ItemDisplayInfoDB::ID, 900 + column}});
    }
    game.addRow(creatureextradb, first);
    // Display 10 is the hat's and 918 is already worn by the first, so this row must not lead to
    // any new item.
    game.addRow(creatureextradb, {{Extra::ID, 52}, {Extra::Head, 10}, {Extra::Cape, 918}});
}

void AddEnchantments(sample::Game& game)
{
    using Table = SpellItemEnchantmentDB;
    game.addRow(enchantvisualsdb, {{ItemVisualsDB::ID, 61}});
    // Visual 0 shows nothing and 62 has no row in enchantvisualsdb, so only the enchantment with
    // visual 61 can be chosen.
    for (const auto& [name, visual] : {std::pair{"Unseen", 0}, {"Fiery", 61}, {"Broken", 62}})
        game.addRow(spellitemenchantmentdb,
                    {{Table::Name(), EveryLanguage{name}}, {Table::VisualID(), visual}});
}

void AddAll(sample::Game& game)
{
    AddItems(game);
    AddPeople(game);
    AddEnchantments(game);
}

// The member is never used by name. Building it fills the tables that the lists read, and it does
// so anew for each test and content version.
class ChoiceLists : public testing::TestWithParam<int> {
    TinyGame game{AddAll, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Content, ChoiceLists, testing::ValuesIn(SupportedContent));

TEST_P(ChoiceLists, HoldWhatTheTablesOffer)
{
    EXPECT_THAT(Describe(SlotItemChoices(CharSlot::Head)),
                ElementsAre("---- None ---- = 0", "Hat [1] [10] = 1"));
    // The empty choice needs a category like the others, here Polearm. It stays in front whatever
    // category is picked, which is what keepFirst asks for.
    EXPECT_THAT(Describe(SlotItemChoices(CharSlot::RightHand)),
                ElementsAre("---- None ---- = 0 in Polearm/2", "Knife [2] [20] = 2 in Dagger/1",
                            "Pike [3] [30] = 3 in Polearm/2"));
    EXPECT_TRUE(SlotItemChoices(CharSlot::RightHand).keepFirst);
    // Only the shield and the two-handed weapon qualify. Targe comes first although both its name
    // and its number are the higher ones.
    EXPECT_THAT(Describe(ViewableItemChoices()),
                ElementsAre("Targe [4] [40] = 4 in Shield/0", "Pike [3] [30] = 3 in Polearm/2"));
    EXPECT_FALSE(ViewableItemChoices().keepFirst) << "its first entry is an item like any other";

    // In this list the empty choice is -1 and not 0. The brackets count when sorting, so "(Z) set"
    // precedes "b set".
    EXPECT_THAT(Describe(ItemSetChoices()),
                ElementsAre("---- None ---- = -1", "(Z) set = 2", "b set = 1"));
    EXPECT_THAT(Describe(ClassChoices(1, Female)), ElementsAre("Mage = 21"));
    // No outfit exists for race 2, and the list has no empty choice to fall back on.
    EXPECT_THAT(Describe(ClassChoices(2, Female)), IsEmpty());
    EXPECT_THAT(Describe(NpcChoices()), ElementsAre("Guard [31] [41] = 31 in Humanoid/0",
                                                    "Oddity [32] [42] = 32 in Beast/0"));
    EXPECT_THAT(Describe(EnchantChoices()), ElementsAre("None = 0", "Fiery = 61"));
}

TEST_P(ChoiceLists, GrowByDiscovery)
{
    // Each line holds the item id, display, class, subclass and inventory type, two zeros and the
    // name. A piece that only an NPC wears gets 100000 plus its display as id and is named after
    // the extra row, so display 908 of row 51 becomes item 100908, "NPC51 [908]".
    const char* found = "5,50,4,1,6,0,0,Lost [5] [50]\n"
                        "6,60,4,1,8,0,0,Item6 [6] [60]\n"
                        // The inventory types of the head, shoulder, shirt, chest, belt, legs,
                        // boots, bracers, gloves, tabard and cape.
                        "100908,908,4,0,1,0,0,NPC51 [908]\n"
                        "100909,909,4,0,3,0,0,NPC51 [909]\n"
                        "100910,910,4,0,4,0,0,NPC51 [910]\n"
                        "100911,911,4,0,5,0,0,NPC51 [911]\n"
                        "100912,912,4,0,6,0,0,NPC51 [912]\n"
                        "100913,913,4,0,7,0,0,NPC51 [913]\n"
                        "100914,914,4,0,8,0,0,NPC51 [914]\n"
                        "100915,915,4,0,9,0,0,NPC51 [915]\n"
                        "100916,916,4,0,10,0,0,NPC51 [916]\n"
                        "100917,917,4,0,19,0,0,NPC51 [917]\n"
                        "100918,918,4,0,16,0,0,NPC51 [918]\n";
    // The second run finds all of it again. An undecided language reads as English.
    for (const int language : {-1, English}) {
        languageID = language;
        DiscoverItems();
        EXPECT_EQ(ReadText(DiscoveryItemsFile), found);
        EXPECT_THAT(Describe(SlotItemChoices(CharSlot::Cape)),
                    ElementsAre("---- None ---- = 0", "NPC51 [918] = 100918"));
        DiscoverNPCs();
        // Two NPCs came from the tables and one was discovered. The number must still be three
        // after the second run. The assertion also guards the call to back.
        ASSERT_EQ(npcdb.records().size(), 3);
        EXPECT_EQ(npcdb.records().back().name, "Skin43 [100043]");
    }

    languageID = 1;
    // The write fails, yet item 5 has its new name in memory, so the list is updated before the
    // file is written. The file keeps its old text.
    const FullDisk full;
    EXPECT_THROW(DiscoverItems(), FileError);
    EXPECT_EQ(items.getByID(5).name, "Set3 [5] [50]");
    EXPECT_EQ(ReadText(DiscoveryItemsFile), found);
}

TEST(MountChoices, KnowTheRidableModelsInAnyCaseAndEncoding)
{
    // The content does not matter, because the list goes by file names alone. The texture and the
    // model outside the Creature folder must be left out.
    const Bytes any(4);
    const TinyGame game({{"Creature\\Elk\\Elk.M2", any},
                         {"Creature\\Ant\\Ant.m2", any},
                         {"Creature\\Ant\\Ant.blp", any},
                         {"World\\Cart.m2", any}});
    const std::string line = "CREATURE\\elk\\Elk.m2\r\n";
    // UTF-16 in little-endian order: the byte order mark, then each ASCII character followed by a
    // zero byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : line)
        utf16 += {c, '\0'};

    for (const std::string& text : {line, "\xEF\xBB\xBF" + line, utf16}) {
        game.folder.write("ridable.csv", text);
        // The file is read when the list is built, so each encoding needs a new one. Upper and
        // lower case differ between the line and the game's file, and they must match all the
        // same. A choice's number is its index in files.
        const MountList mounts;
        EXPECT_THAT(Describe(mounts.list),
                    ElementsAre("---- None ---- = 0 in Known ridable models/0",
                                "ant\\ant.m2 = 1 in Other models/0",
                                "elk\\elk.m2 = 2 in Known ridable models/0"));
        EXPECT_EQ(mounts.files[2], "creature\\elk\\elk.m2");
    }

    // Without the file no model is known to be ridable. The elk is still offered, but among the
    // others, and the log tells why.
    fs::remove("ridable.csv");
    const LogCapture log;
    EXPECT_EQ(MountList().list.choices[2].category, MountList::Other);
    EXPECT_THAT(log.text, HasSubstr("Can't Initiate ridable.csv ..."));
}

} // namespace
} // namespace lumbrix::test
