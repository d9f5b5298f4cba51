// The rows here give their columns by number, so that a wrong column name is noticed.

#include "data/database.h"
#include "data/item_list.h"
#include "data/npc_list.h"
#include "data/settings.h"
#include "support/games.h"
#include "support/layout.h"
#include "support/log_capture.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <set>

namespace lumbrix::test {
namespace {

using sample::Game;
using testing::HasSubstr;

// Loads the rows straight into the global table, with no game or archive, replacing what it held.
// A row pairs column numbers with values.
void Fill(DBCFile& table, const std::vector<sample::Row>& rows)
{
    ASSERT_TRUE(table.load(sample::BuildTable(table, rows)));
}

TEST(TablesTest, OfEqualKeysTheItemTableFindsTheLastAndOthersTheFirst)
{
    // The rows share their keys and differ in column 1 alone, which therefore tells which of them
    // a lookup returned. The same rows serve both tables: column 5 is the display ID of an item,
    // column 2 the filename of a creature model.
    const std::vector<sample::Row> rows{{{0, -7}, {1, 1}, {2, "a.mdx"}, {5, 9}},
                                        {{0, -7}, {1, 2}, {2, "a.mdx"}, {5, 9}}};
    Fill(itemdb, rows);
    Fill(creaturemodeldb, rows);

    EXPECT_EQ(itemdb.getByID(-7).getInt(1), 2);
    EXPECT_EQ(itemdb.getByDisplayID(9).getInt(1), 2);
    EXPECT_EQ(creaturemodeldb.getByID(-7).getInt(1), 1);
    EXPECT_EQ(creaturemodeldb.getByFilename("a.mdx").getInt(1), 1);
    // The filename is compared with its case, so callers must spell it as the table does.
    EXPECT_THROW(creaturemodeldb.getByFilename("A.mdx"), DBCFile::NotFound);
    EXPECT_THROW(itemdb.getByID(9), DBCFile::NotFound);

    // Closing must also empty the lookups by key, or they would still lead to rows that are gone.
    // The find methods answer a miss with a false value where the get methods throw.
    itemdb.close();
    EXPECT_FALSE(itemdb.findByID(-7) || itemdb.findByDisplayID(9));
}

TEST(TablesTest, ColumnsMoveWithTheVersionAndTheLanguage)
{
    // The column numbers expected for each version. Rows are written by these numbers and read
    // back through the named columns and the lookups, so a lookup that kept another version's
    // column would miss its row.
    const struct {
        int version;
        const char* itemFile;
        TableColumn race, facialRace, setItem, className;
    } layouts[] = {{30100, "Item.dbc", 12, 0, 18, 7},
                   {30200, "Item.dbc", 11, 0, 18, 7},
                   {30300, "Item.dbc", 11, 0, 18, 7},
                   {40000, "Item.db2", 11, 1, 2, 3}};

    // Item 50 is known and 49 is not, which decides below which item sets count as available.
    items.add({.id = 50, .type = 1});
    for (const auto& layout : layouts) {
        // The assignment yields the version, so one expression both switches the layout and labels
        // any failure with it.
        SCOPED_TRACE(TOCVersion = layout.version);
        // Localised names lie this many columns further on. The class name shows it: 4 + 3 gives
        // column 7 in the older layouts, and 3 + 0 gives column 3 in the latest.
        localeColumnOffset = layout.version == 40000 ? 0 : 3;
        const TableColumn facial = layout.facialRace;
        Fill(racedb, {{{0, 4}, {layout.race, "Elf"}}});
        Fill(classdb, {{{0, 1}, {layout.className, "Krieger"}}});
        // Race, gender and style stand in three neighbouring columns. Race 4 with gender 1 has the
        // styles 0 and 2, which count as two: the gap at 1 adds nothing, and the third row belongs
        // to gender 0.
        Fill(facialhairdb, {{{facial, 4}, {facial + 1, 1}, {facial + 2, 0}},
                            {{facial, 4}, {facial + 1, 1}, {facial + 2, 2}, {facial + 5, 8}},
                            {{facial, 4}, {facial + 1, 0}, {facial + 2, 2}}});
        // Ten columns from setItem on hold the items of a set. Set 1 has item 50 in the tenth, so
        // one known item is enough although 49 is unknown. Set 2 has it one column too far, where
        // it must not be taken for an item.
        Fill(itemsetdb, {{{0, 1}, {layout.setItem, 49}, {layout.setItem + 9, 50}},
                         {{0, 2}, {layout.setItem, 49}, {layout.setItem + 10, 50}}});
        // Matches the sets with the item list, so both have to be filled before, and it is run
        // again after each load.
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
    // Column 7 is a label for the row: gender * 100 + section * 10 + color, so 121 is gender 1,
    // section 2, colour 1. Both genders get the same rows, so a different count for the female can
    // only come from the files added below.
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
        // Number 5 is missing, so the count of skin colours ends at five, 0 to 4, and the file
        // numbered 6 does not add to it.
        for (const int n : {0, 1, 2, 3, 4, 6})
            content.addFile(
                fmt::format("Character\\Worgen\\Female\\WorgenFemaleSkin00_{:02}.blp", n),
                Bytes(2));
        // The numbers 0 to 30 make 31 files, one more than the 30 variations that the lookup is
        // expected to report.
        for (int n = 0; n < 31; ++n)
            content.addFile(
                fmt::format("Character\\Worgen\\Female\\WorgenFemaleFaceUpper{:02}_00.blp", n),
                Bytes(2));
    });

    EXPECT_EQ(chardb.getByParams(22, 1, SectionType::Face, 2, 1).getInt(7), 121);
    // Section 1 has colour 0 only, so the pair is a miss although section and colour each occur in
    // other rows.
    EXPECT_FALSE(chardb.findByParams(22, 1, SectionType::Face, 1, 2));
    // Three skin rows but two colours: the row of section 1 repeats colour 0.
    EXPECT_EQ(chardb.getColorsFor(22, 0, SectionType::Skin), 2);
    // Three face sections, of which section 2 has two colours and still counts once.
    EXPECT_EQ(chardb.getVariationsFor(22, 0), 3);
    EXPECT_EQ(chardb.getColorsFor(22, 1, SectionType::Skin), 5);
    EXPECT_EQ(chardb.getVariationsFor(22, 1), 30);
    // Hair is counted in the table even for the female, whose skins and faces come from the
    // archives.
    EXPECT_EQ(chardb.getColorsFor(22, 1, SectionType::Hair), 1);
    // With the older version the same race and gender is counted in the table again, which lists
    // two skin colours.
    TOCVersion = 30300;
    EXPECT_EQ(chardb.getColorsFor(22, 1, SectionType::Skin), 2);
}

/// A table of one record whose every column holds the offset of a text that is the column's
/// number, so that whichever column is read, as a number or as a text, tells which one it was.
/// `cells` hold other numbers.
Bytes NumberedTable(const std::map<int, std::uint32_t>& cells = {})
{
    // Must exceed the highest column number checked below, which is 65, for the facial hair kind
    // in the older layouts.
    constexpr int Columns = 70;
    // The texts start at offset 1, since offset 0 conventionally means an empty text. Column 0
    // thus holds 1, column 1 holds 3 and column 10 holds 21, as each one-digit text takes two
    // bytes.
    Layout records, strings(1);
    for (int column = 0; column < Columns; ++column) {
        records.put(4 * column, static_cast<std::uint32_t>(strings.size()));
        // The closing zero is part of the string put here, so that a text ends before the next
        // begins.
        strings.put(strings.size(), std::to_string(column) + '\0');
    }
    // Comes after the loop because it overwrites offsets already put there; such a column no
    // longer leads to its text.
    for (const auto& [column, value] : cells)
        records.put(4 * column, value);
    // The header takes 20 bytes. The single record of 4 * 70 = 280 bytes follows it, so the
    // strings begin at 300, and the offsets in the record count from there.
    return Layout()
        .put(0, "WDBC")
        .put(4, 1u) // records
        .put(8, std::uint32_t{Columns})
        .put(12, std::uint32_t{4 * Columns}) // record size
        .put(16, static_cast<std::uint32_t>(strings.size()))
        .put(20, AsText(records.bytes()))
        .put(20 + records.size(), AsText(strings.bytes()))
        .bytes();
}

TEST(TablesTest, EveryNamedColumnIsTheOneThatTheFormatGives)
{
    using Display = ItemDisplayInfoDB;
    using Extra = CreatureDisplayInfoExtraDB;
    using Outfit = CharStartOutfitDB;
    using Sections = CharSectionsDB;
    using Styles = CharacterFacialHairStylesDB;
    for (const int version : {30100, 30300, 40000}) {
        SCOPED_TRACE(TOCVersion = version);
        const bool latest = version == 40000;
        // Picks the expected number for the version at hand, the latest layout's first.
        const auto by = [&](int onLatest, int before) { return latest ? onLatest : before; };
        // The game's language among the columns of a localised text.
        const int language = localeColumnOffset = by(0, 2);

        // The columns that the lookups match by key are pinned by the tests above.
        const struct {
            // A reference, as the entries stand for the global tables themselves, which are loaded
            // after this list is built.
            DBCFile& table;
            // Columns written as calls, such as Name(), are worked out while the list is built, so
            // the version and the language offset have to be set first. That is why the list is
            // inside the loop.
            TableColumn named;
            // The number expected, written out independently of the named column. The item
            // subclass name, for example, is 11 + 0 on the latest version and 10 + 2 on the older
            // ones.
            int column;
        } columns[] = {
            {itemdb, ItemDB::ItemClass, 1},
            {itemdb, ItemDB::Subclass, 2},
            {itemdb, ItemDB::InventoryType, 6},
            {itemdb, ItemDB::SheathType, 7},
            {itemsetdb, ItemSetDB::EnglishName, 1},
            {itemsetdb, ItemSetDB::Name(), 1 + language},
            {itemdisplaydb, Display::Model, 1},
            {itemdisplaydb, Display::SecondModel, 2},
            {itemdisplaydb, Display::Texture, 3},
            {itemdisplaydb, Display::SecondTexture, 4},
            {itemdisplaydb, Display::Geoset, 7},
            {itemdisplaydb, Display::LegsGeoset, 8},
            {itemdisplaydb, Display::RobeGeoset, 9},
            {itemdisplaydb, Display::ArmUpperTexture, 15},
            {itemdisplaydb, Display::ArmLowerTexture, 16},
            {itemdisplaydb, Display::HandTexture, 17},
            {itemdisplaydb, Display::TorsoUpperTexture, 18},
            {itemdisplaydb, Display::TorsoLowerTexture, 19},
            {itemdisplaydb, Display::LegUpperTexture, 20},
            {itemdisplaydb, Display::LegLowerTexture, 21},
            {itemdisplaydb, Display::FootTexture, 22},
            {itemdisplaydb, Display::VisualID, 23},
            {itemvisualsdb, ItemVisualsDB::FirstEffect, 1},
            {itemvisualsdb, ItemVisualsDB::FirstEffect + ItemVisualsDB::EffectCount - 1, 5},
            {itemvisualeffectsdb, ItemVisualEffectsDB::Model, 1},
            {itemsubclassdb, ItemSubClassDB::ItemClass(), by(1, 0)},
            {itemsubclassdb, ItemSubClassDB::Subclass(), by(2, 1)},
            {itemsubclassdb, ItemSubClassDB::Hands(), by(10, 9)},
            {itemsubclassdb, ItemSubClassDB::Name(), by(11, 10) + language},
            {spellitemenchantmentdb, SpellItemEnchantmentDB::Name(), 14 + language},
            {spellitemenchantmentdb, SpellItemEnchantmentDB::VisualID(), by(15, 31)},
            {racedb, ChrRacesDB::ShortName, 6},
            {racedb, ChrRacesDB::FacialHairKind(), by(17, 65)},
            {chardb, Sections::Texture, 4},
            {chardb, Sections::SecondTexture, 5},
            {chardb, Sections::ThirdTexture, 6},
            {hairdb, CharHairGeosetsDB::Race, 1},
            {hairdb, CharHairGeosetsDB::Gender, 2},
            {hairdb, CharHairGeosetsDB::Style, 3},
            {hairdb, CharHairGeosetsDB::Geoset, 4},
            // The geosets of the groups 1, 2 and 3, in that order.
            {facialhairdb, Styles::Geoset100(), by(4, 3)},
            {facialhairdb, Styles::Geoset200(), by(6, 5)},
            {facialhairdb, Styles::Geoset300(), by(5, 4)},
            {startoutfitdb, Outfit::FirstItem, 2},
            {startoutfitdb, Outfit::FirstItem + Outfit::ItemCount - 1, 25},
            {creaturemodeldb, CreatureModelDB::Kind, 1},
            {creaturedisplaydb, CreatureDisplayInfoDB::ModelID, 1},
            {creaturedisplaydb, CreatureDisplayInfoDB::ExtraID, 3},
            {creaturedisplaydb, CreatureDisplayInfoDB::FirstSkin, 6},
            {creaturedisplaydb,
             CreatureDisplayInfoDB::FirstSkin + CreatureDisplayInfoDB::SkinCount - 1, 8},
            {creatureextradb, Extra::Race, 1},
            {creatureextradb, Extra::Gender, 2},
            {creatureextradb, Extra::SkinColor, 3},
            {creatureextradb, Extra::Face, 4},
            {creatureextradb, Extra::HairStyle, 5},
            {creatureextradb, Extra::HairColor, 6},
            {creatureextradb, Extra::FacialHair, 7},
            {creatureextradb, Extra::Head, 8},
            {creatureextradb, Extra::Shoulder, 9},
            {creatureextradb, Extra::Shirt, 10},
            {creatureextradb, Extra::Chest, 11},
            {creatureextradb, Extra::Belt, 12},
            {creatureextradb, Extra::Legs, 13},
            {creatureextradb, Extra::Boots, 14},
            {creatureextradb, Extra::Bracers, 15},
            {creatureextradb, Extra::Gloves, 16},
            {creatureextradb, Extra::Tabard, 17},
            {creatureextradb, Extra::Cape, 18},
            {creatureextradb, Extra::BakedTexture, 20},
            {creaturetypedb, CreatureTypeDB::Name(), 1 + language},
            {animdb, AnimationDataDB::Name, 1},
            {camcinemadb, CinematicCameraDB::CamModel, 1},
            {camcinemadb, CinematicCameraDB::X, 3},
            {camcinemadb, CinematicCameraDB::Y, 4},
            {camcinemadb, CinematicCameraDB::Z, 5},
            {camcinemadb, CinematicCameraDB::Facing, 6},
            {skyboxdb, LightSkyboxDB::Model, 1},
            {spelleffectsdb, SpellVisualEffectNameDB::Name, 1},
        };
        // Many entries share a table; the set makes sure each one is loaded once per version.
        std::set<DBCFile*> tables;
        for (const auto& entry : columns)
            tables.insert(&entry.table);
        // All tables load before the first check, and a failure ends the test here, so no record
        // is asked of a table that has none.
        for (DBCFile* table : tables)
            ASSERT_TRUE(table->load(NumberedTable())) << table->filename();
        // The cell is followed to its text, which is the number of the column really read. A name
        // that is one column off shows up as 8 in place of 7.
        for (const auto& [table, named, column] : columns)
            EXPECT_EQ(table.getRecord(0).getString(named), std::to_string(column))
                << table.filename() << " column " << column;

        // Column 1 of a start outfit packs its race, class and gender into its bytes.
        ASSERT_TRUE(startoutfitdb.load(NumberedTable({{1, 0x04030201}})));
        // In little-endian order the value lies in the file as the bytes 1, 2, 3, 4. Race, class
        // and gender are the first three, and the fourth is not looked at.
        const DBCFile::Record outfit = startoutfitdb.getRecord(0);
        EXPECT_THAT((std::array{outfit.getByte(Outfit::RaceByte), outfit.getByte(Outfit::ClassByte),
                                outfit.getByte(Outfit::GenderByte)}),
                    testing::ElementsAre(1, 2, 3));
    }
}

TEST(TablesTest, TheCameraLookupLogsWhatItCompares)
{
    Fill(camcinemadb, {{{1, "a"}}, {{0, 2}, {1, "b"}}, {{1, "c"}}});
    // Starts after the table is loaded, because the whole text is compared and must hold the
    // lookup's messages alone.
    const LogCapture log;
    EXPECT_EQ(camcinemadb.getByCamModel("b").getInt(0), 2);
    // The search goes through the rows in order and ends at the match, so the third row, c, is not
    // mentioned.
    EXPECT_EQ(log.text, "Searching for CamModel...\nCamModel: a, VS b\nCamModel: b, VS b\n");
}

TEST(DatabaseTest, JoinsTheTablesWithTheListsOfTheLanguageOrElseTheEnglishOnes)
{
    const TinyGame game([](Game& content) {
        // Item 10 leads to display 20, and set 30 names item 10 in column 2, where the items of a
        // set begin in the latest layout. The database can join the three only if all these
        // numbers agree.
        content.addRow(itemdb, {{0, 10}, {5, 20}, {6, 1}});
        content.addRow(itemdisplaydb, {{0, 20}});
        content.addRow(itemsetdb, {{0, 30}, {2, 10}});
        // The names starting with zzOLD are kept and sorted. The prefix is matched with its case,
        // so zzold c is dropped along with Fire.
        for (const char* name : {"zzOLD b", "Fire", "zzOLD a", "zzold c"})
            content.addRow(spelleffectsdb, {{1, name}});
        content.addItem(10, 2, "Cap");
        content.addNpc(11, 2, 7, "Smith");
    });
    // Just the item list exists in this language, so the NPC has to come from the English list
    // even there.
    game.folder.write("DEde/Items.csv", std::string_view("10,2,Kappe"));

    for (const auto& [language, name] :
         {std::pair(3, "Kappe [10] [20]"), {-1, "Cap [10] [20]"}, {8, "Cap [10] [20]"}}) {
        // The same globals are filled three times over. Entries left from an earlier round would
        // show as a German name in the English rounds or as repeated effect names.
        languageID = language;
        ASSERT_TRUE(InitDatabase());
        // The list gives the item's ID and name, but the display ID 20 comes from the item table,
        // so the full name proves that the two were joined.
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
    // Makes the files written to Import count in place of the tables in the archives.
    useLocalFiles = true;
    // Takes the item and NPC lists away. The start still has to succeed, logging the missing
    // items.csv and leaving an NPC list whose first entry needs no file.
    fs::remove_all("enUS");

    // Not a table at all, but item sets are optional: the error is logged and the start goes on.
    game.folder.write("Import/ItemSet.dbc", std::string_view("junk"));
    EXPECT_TRUE(InitDatabase());
    EXPECT_THAT(log.text, HasSubstr("Error: Could not open the Item Sets DB."));
    EXPECT_THAT(log.text, HasSubstr("Could not find items.csv"));
    EXPECT_EQ(npcdb.getByIndex(0).model, 24949);

    // A sound file, but with too few columns for this table.
    game.folder.write("Import/ChrRaces.dbc", sample::BuildTable(animdb, {{{0, 1}}}));
    // The broken item sets are still in place and did not fail the start above, so this failure is
    // due to the races.
    EXPECT_FALSE(InitDatabase());
    EXPECT_THAT(log.text, HasSubstr("Error: Could not open the Char Races DB."));
}

} // namespace
} // namespace lumbrix::test
