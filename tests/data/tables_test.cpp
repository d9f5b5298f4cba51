// The rows here give their columns by number, so that a wrong column name is noticed.

#include "data/database.h"
#include "data/item_list.h"
#include "data/npc_list.h"
#include "data/settings.h"
#include "support/games.h"
#include "support/log_capture.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using sample::Game;
using testing::HasSubstr;

void Fill(DBCFile& table, const std::vector<sample::Row>& rows)
{
    ASSERT_TRUE(table.load(sample::BuildTable(table, rows)));
}

TEST(TablesTest, OfEqualKeysTheItemTableFindsTheLastAndOthersTheFirst)
{
    const std::vector<sample::Row> rows{{{0, -7}, {1, 1}, {2, "a.mdx"}, {5, 9}},
                                        {{0, -7}, {1, 2}, {2, "a.mdx"}, {5, 9}}};
    Fill(itemdb, rows);
    Fill(creaturemodeldb, rows);

    EXPECT_EQ(itemdb.getByID(-7).getInt(1), 2);
    EXPECT_EQ(itemdb.getByDisplayID(9).getInt(1), 2);
    EXPECT_EQ(creaturemodeldb.getByID(-7).getInt(1), 1);
    EXPECT_EQ(creaturemodeldb.getByFilename("a.mdx").getInt(1), 1);
    EXPECT_THROW(creaturemodeldb.getByFilename("A.mdx"), DBCFile::NotFound);
    EXPECT_THROW(itemdb.getByID(9), DBCFile::NotFound);

    itemdb.close();
    EXPECT_FALSE(itemdb.findByID(-7) || itemdb.findByDisplayID(9));
}

TEST(TablesTest, ColumnsMoveWithTheVersionAndTheLanguage)
{
    const struct {
        int version;
        const char* itemFile;
        TableColumn race, facialRace, setItem, className;
    } layouts[] = {{30100, "Item.dbc", 12, 0, 18, 7},
                   {30200, "Item.dbc", 11, 0, 18, 7},
                   {30300, "Item.dbc", 11, 0, 18, 7},
                   {40000, "Item.db2", 11, 1, 2, 3}};

    items.add({.id = 50, .type = 1});
    for (const auto& layout : layouts) {
        SCOPED_TRACE(TOCVersion = layout.version);
        localeColumnOffset = layout.version == 40000 ? 0 : 3;
        const TableColumn facial = layout.facialRace;
        Fill(racedb, {{{0, 4}, {layout.race, "Elf"}}});
        Fill(classdb, {{{0, 1}, {layout.className, "Krieger"}}});
        Fill(facialhairdb, {{{facial, 4}, {facial + 1, 1}, {facial + 2, 0}},
                            {{facial, 4}, {facial + 1, 1}, {facial + 2, 2}, {facial + 5, 8}},
                            {{facial, 4}, {facial + 1, 0}, {facial + 2, 2}}});
        Fill(itemsetdb, {{{0, 1}, {layout.setItem, 49}, {layout.setItem + 9, 50}},
                         {{0, 2}, {layout.setItem, 49}, {layout.setItem + 10, 50}}});
        itemsetdb.collectAvailable();

        EXPECT_THAT(itemdb.filename(), testing::EndsWith(layout.itemFile));
        EXPECT_EQ(racedb.getByName("Elf").getInt(0), 4);
        EXPECT_EQ(classdb.getByID(1).getString(ChrClassesDB::Name()), "Krieger");
        EXPECT_EQ(facialhairdb.getStylesFor(4, 1), 2);
        EXPECT_EQ(
            facialhairdb.getByParams(4, 1, 2).getInt(CharacterFacialHairStylesDB::Geoset200()), 8);
        EXPECT_TRUE(itemsetdb.isAvailable(1));
        EXPECT_FALSE(itemsetdb.isAvailable(2));
    }
}

TEST(TablesTest, VariantsAreCountedInTheTableButTheFemaleWorgensInTheArchives)
{
    const TinyGame game([](Game& content) {
        for (const int gender : {0, 1}) {
            for (const auto& [type, section, color] : {std::tuple(0, 0, 0),
                                                       {0, 0, 1},
                                                       {0, 1, 0},
                                                       {1, 0, 0},
                                                       {1, 1, 0},
                                                       {1, 2, 0},
                                                       {1, 2, 1},
                                                       {3, 0, 0}})
                content.addRow(chardb, {{1, 22},
                                        {2, gender},
                                        {3, type},
                                        {7, gender * 100 + section * 10 + color},
                                        {8, section},
                                        {9, color}});
        }
        for (const int n : {0, 1, 2, 3, 4, 6})
            content.addFile(
                fmt::format("Character\\Worgen\\Female\\WorgenFemaleSkin00_{:02}.blp", n),
                Bytes(2));
        for (int n = 0; n < 31; ++n)
            content.addFile(
                fmt::format("Character\\Worgen\\Female\\WorgenFemaleFaceUpper{:02}_00.blp", n),
                Bytes(2));
    });

    EXPECT_EQ(chardb.getByParams(22, 1, SectionType::Face, 2, 1).getInt(7), 121);
    EXPECT_FALSE(chardb.findByParams(22, 1, SectionType::Face, 1, 2));
    EXPECT_EQ(chardb.getColorsFor(22, 0, SectionType::Skin), 2);
    EXPECT_EQ(chardb.getVariationsFor(22, 0), 3);
    EXPECT_EQ(chardb.getColorsFor(22, 1, SectionType::Skin), 5);
    EXPECT_EQ(chardb.getVariationsFor(22, 1), 30);
    EXPECT_EQ(chardb.getColorsFor(22, 1, SectionType::Hair), 1);
    TOCVersion = 30300;
    EXPECT_EQ(chardb.getColorsFor(22, 1, SectionType::Skin), 2);
}

TEST(TablesTest, TheCameraLookupLogsWhatItCompares)
{
    Fill(camcinemadb, {{{1, "a"}}, {{0, 2}, {1, "b"}}, {{1, "c"}}});
    const LogCapture log;
    EXPECT_EQ(camcinemadb.getByCamModel("b").getInt(0), 2);
    EXPECT_EQ(log.text, "Searching for CamModel...\nCamModel: a, VS b\nCamModel: b, VS b\n");
}

TEST(DatabaseTest, JoinsTheTablesWithTheListsOfTheLanguageOrElseTheEnglishOnes)
{
    const TinyGame game([](Game& content) {
        content.addRow(itemdb, {{0, 10}, {5, 20}, {6, 1}});
        content.addRow(itemdisplaydb, {{0, 20}});
        content.addRow(itemsetdb, {{0, 30}, {2, 10}});
        for (const char* name : {"zzOLD b", "Fire", "zzOLD a", "zzold c"})
            content.addRow(spelleffectsdb, {{1, name}});
        content.addItem(10, 2, "Cap");
        content.addNpc(11, 2, 7, "Smith");
    });
    game.folder.write("DEde/Items.csv", std::string_view("10,2,Kappe"));

    for (const auto& [language, name] :
         {std::pair(3, "Kappe [10] [20]"), {-1, "Cap [10] [20]"}, {8, "Cap [10] [20]"}}) {
        languageID = language;
        ASSERT_TRUE(InitDatabase());
        EXPECT_EQ(items.getByID(10).name, name);
        EXPECT_EQ(npcdb.getByNPCID(11).name, "Smith [11] [2]");
        EXPECT_TRUE(itemsetdb.isAvailable(30));
        EXPECT_THAT(spellEffectNames, testing::ElementsAre("zzOLD a", "zzOLD b"));
    }
}

TEST(DatabaseTest, OnlyARequiredTableFailsTheStart)
{
    const TinyGame game;
    const LogCapture log;
    useLocalFiles = true;
    fs::remove_all("enUS");

    game.folder.write("Import/ItemSet.dbc", std::string_view("junk"));
    EXPECT_TRUE(InitDatabase());
    EXPECT_THAT(log.text, HasSubstr("Error: Could not open the Item Sets DB."));
    EXPECT_THAT(log.text, HasSubstr("Could not find items.csv"));
    EXPECT_EQ(npcdb.getByIndex(0).model, 24949);

    // A sound file, but with too few columns for this table.
    game.folder.write("Import/ChrRaces.dbc", sample::BuildTable(animdb, {{{0, 1}}}));
    EXPECT_FALSE(InitDatabase());
    EXPECT_THAT(log.text, HasSubstr("Error: Could not open the Char Races DB."));
}

} // namespace
} // namespace lumbrix::test
