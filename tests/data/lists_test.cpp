/*
 * Loads small item and NPC lists from text files and checks how they are joined with table rows,
 * sorted, looked up and extended by discovered entries. The fixture fills itemdb and itemdisplaydb
 * first, because an item takes its other fields from the row with its id. Item lookups answer
 * after removeMissingDisplays has run, so the tests call it after open.
 */
#include "data/item_list.h"
#include "data/npc_list.h"
#include "data/tables.h"
#include "sample/table_builder.h"
#include "support/disk.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::FieldsAre;

template <class Record>
std::vector<std::string> Names(const RecordList<Record>& list)
{
    // Keeps the list's own order, so that ElementsAre also checks the sorting.
    std::vector<std::string> names;
    for (const Record& record : list.records())
        names.push_back(record.name);
    return names;
}

class ListsTest : public testing::Test {
protected:
    ListsTest()
    {
        // Column 0 is the id that items.csv refers to and column 5 the display. Item 13 has 0 in
        // column 6 and item 14 has a display that itemdisplaydb lacks, so both are dropped; id 15
        // gets no row at all.
        itemdb.load(
            sample::BuildTable(itemdb, {{{0, 10}, {1, 2}, {2, 7}, {5, 100}, {6, 13}, {7, 3}},
                                        {{0, 11}, {5, 101}, {6, 1}, {7, 99}},
                                        {{0, 12}, {5, 100}, {6, 13}},
                                        {{0, 13}, {5, 100}, {6, 0}},
                                        {{0, 14}, {5, 999}, {6, 1}}}));
        itemdisplaydb.load(sample::BuildTable(itemdisplaydb, {{{0, 100}}, {{0, 101}}}));
    }

    ScratchFolder folder;
};

TEST(ListFileTest, TheNameFollowsTheLastCommaThatCounts)
{
    // In these cases a comma in second place or at the very end does not count: "1,234" has no
    // name, while "1,2,Name," falls back to the comma before "Name,".
    const std::pair<const char*, const char*> cases[] = {{"1,3,Long, Sharp Sword", " Sharp Sword"},
                                                         {"12,3", "3"},
                                                         {"1,2", ""},
                                                         {"1,234", ""},
                                                         {"1,2,Name,", "Name,"},
                                                         {"123,", ""},
                                                         {"", ""}};
    for (const auto& [line, name] : cases)
        EXPECT_EQ(NamePart(line), name) << line;
}

TEST_F(ListsTest, ItemsAreJoinedSortedAndFoundOnceTheirDisplaysAreChecked)
{
    items.open(folder.write("items.csv", "10,3,Sword\r\n\r\nwords\n11,1,x,Zeal\n12,0,Axe\n"
                                         "13,0,Unworn\n14,0,Unseen\n15,0,Unknown\n"sv));
    EXPECT_EQ(items.getByID(10).name, NoneLabel);

    items.removeMissingDisplays();
    // The order fits column 6 first and the name second: Zeal has 1 there, Axe and Sword both 13.
    EXPECT_THAT(Names(items),
                ElementsAre(NoneLabel, "Zeal [11] [101]", "Axe [12] [100]", "Sword [10] [100]"));
    EXPECT_THAT(items.getByID(10), FieldsAre("Sword [10] [100]", 10, 2, 7, 13, 100, 32, 3, false));
    // Item 11 has 99 in column 7, which gives no sheath, whereas the 3 of item 10 gives 32.
    EXPECT_EQ(items.getByID(11).sheath, 0);
    EXPECT_EQ(items.getByID(14).name, NoneLabel);
    // Items 10 and 12 share display 100; Axe is sorted before Sword, so 12 is the answer.
    EXPECT_EQ(items.getItemIDByModel(100), 12);
    EXPECT_EQ(items.getItemIDByModel(0), 0);
    EXPECT_EQ(items.getItemIDByModel(999), 0);
}

TEST_F(ListsTest, DiscoveredItemsReadBackAndCanBeRemoved)
{
    const std::string byId = items.addDiscoveryId(10, "Item10");
    const std::string byDisplay = items.addDiscoveryDisplayId(101, "NPC5", 1);
    EXPECT_EQ(byId, "10,100,2,7,13,32,0,Item10 [10] [100]");
    // A display without an item gets the id 100000 + 101.
    EXPECT_EQ(byDisplay, "100101,101,4,0,1,0,0,NPC5 [101]");
    EXPECT_TRUE(items.hasID(100101));
    // An item that cannot be added yields an empty line, so the joined text is empty only if all
    // three are refused.
    EXPECT_EQ(items.addDiscoveryId(13, "Unworn") + items.addDiscoveryId(15, "Unknown") +
                  items.addDiscoveryDisplayId(100, "Unworn", 0),
              "");

    folder.write(DiscoveryItemsFile, std::string_view(byId + "\n" + byDisplay));
    items.open(folder.write("items.csv", "12,0,Zweihander"sv));
    items.removeMissingDisplays();
    EXPECT_THAT(items.getByID(10), FieldsAre("Item10 [10] [100]", 10, 2, 7, 13, 100, 32, 0, true));

    // The item that is left stood behind the two that go.
    EXPECT_EQ(items.removeDiscovered(), 2);
    EXPECT_FALSE(items.hasID(10));
    // Removing the two moves this item forward, so a lookup that kept its old position would miss
    // it.
    EXPECT_EQ(items.getByID(12).id, 12);
}

TEST_F(ListsTest, NpcsAreSortedByNameAndAnEmptyListStillAnswers)
{
    EXPECT_EQ(npcdb.getByNPCID(1).model, 0);

    npcdb.open(
        folder.write("npcs.csv", "1,10,7,\xC3\x84rger\n2,0,7,Unseen\n3,30,1,Wolf\nwords\n"sv));
    // Names compare by their bytes: the first byte of the umlaut, 0xC3, is greater than "W".
    // Unseen is left out for its model of 0.
    EXPECT_THAT(Names(npcdb), ElementsAre("Wolf [3] [30]", "\xC3\x84rger [1] [10]"));
    EXPECT_EQ(npcdb.getByNPCID(1).type, 7);
    // An id that is not in the list gets the first record.
    EXPECT_EQ(npcdb.getByNPCID(2).id, 3);

    EXPECT_EQ(npcdb.addDiscoveryId(300, "Skin"), "100300,300,7,Skin [100300]");
    EXPECT_EQ(npcdb.getByNPCID(100300).model, 300);
}

} // namespace
} // namespace lumbrix::test
