/*
 * Fills a sample game's tables with the records that the attire tests dress their characters from.
 * AddTables is the way in: it writes a race record for each of four races, has AddRace add the
 * looks of one gender, and then calls AddItems, which hands its items to AddItem one by one. The
 * numbers here and those in the tests' character details belong together, since a look is found
 * only where race, gender, variant and colour all match a row.
 */
#include "attire_tables.h"

#include "character/char_details.h"
#include "data/settings.h"

namespace lumbrix::test::tailor {
namespace {

using Display = ItemDisplayInfoDB;
using Type = InventoryType;

// Callers pass only the geoset cells; the id and the textures are appended to this copy. The
// display's id is the item's plus DisplayOffset, so Vest, item 4, has display 104.
void AddItem(sample::Game& game, int id, const std::string& name, Type type,
             sample::Row display = {})
{
    display.insert(display.end(), {{Display::ID, id + DisplayOffset}, {Display::Texture, name}});
    // Every piece is there, so that the slot alone decides which are drawn.
    for (int column = Display::ArmUpperTexture; column <= Display::FootTexture; ++column)
        display.emplace_back(column, name + std::to_string(column));
    game.addRow(itemdisplaydb, display);
    game.addRow(
        itemdb,
        {{ItemDB::ID, id}, {ItemDB::DisplayID, id + DisplayOffset}, {ItemDB::InventoryType, type}});
    game.addItem(id, 1, name);
}

void AddItems(sample::Game& game)
{
    // Shared by the displays that count as skirts. ShortRobe goes without it although its
    // inventory type is Robe.
    const sample::Cell skirt{Display::RobeGeoset, 1};
    AddItem(game, Hat, "Hat", Type::Head);
    AddItem(game, Shoes, "Shoes", Type::Boots, {{Display::Geoset, 2}});
    AddItem(game, Sash, "Sash", Type::Belt);
    AddItem(game, Vest, "Vest", Type::Shirt, {{Display::Geoset, 1}});
    AddItem(game, Trousers, "Trousers", Type::Legs, {{Display::LegsGeoset, 3}});
    AddItem(game, Mail, "Mail", Type::Chest, {{Display::Geoset, 4}});
    AddItem(game, Cuffs, "Cuffs", Type::Bracers);
    AddItem(game, Gauntlets, "Gauntlets", Type::Gloves, {{Display::Geoset, 1}});
    AddItem(game, Cloak, "Cloak", Type::Cape, {{Display::Geoset, 5}});
    AddItem(game, Colours, "Colours", Type::Tabard);
    AddItem(game, Robe, "Robe", Type::Robe, {skirt, {Display::Geoset, 2}});
    AddItem(game, SkirtedMail, "SkirtedMail", Type::Chest, {skirt});
    AddItem(game, ShortRobe, "ShortRobe", Type::Robe);
    AddItem(game, Kilt, "Kilt", Type::Legs, {skirt});
    AddItem(game, Mitts, "Mitts", Type::Gloves);
    AddItem(game, Nightshirt, "Nightshirt", Type::Shirt, {skirt});
    AddItem(game, SkirtedHat, "SkirtedHat", Type::Head, {skirt});
    AddItem(game, GuildTabardItem, "Guild", Type::Tabard);
}

// Skin colour 1, face 2, hair colour 3, hair style 4 and facial hair 5 in colour 6 make a complete
// character. Skin colour 0 has neither underwear nor a face to go with it.
void AddRace(sample::Game& game, int race, int gender)
{
    const auto section = [&](SectionType type, int variant, int color,
                             std::array<const char*, 3> textures) {
        sample::Row row{{CharSectionsDB::Race, race},
                        {CharSectionsDB::Gender, gender},
                        {CharSectionsDB::Type, type},
                        {CharSectionsDB::Section, variant},
                        {CharSectionsDB::Color, color}};
        // Textures left out of the braces are null pointers and end the loop, so the Pale skin
        // fills a single column.
        for (int i = 0; i < 3 && textures[i]; ++i)
            row.emplace_back(CharSectionsDB::Texture + i, textures[i]);
        game.addRow(chardb, row);
    };
    section(SectionType::Skin, 0, 0, {"Pale"});
    section(SectionType::Skin, 0, 1, {"Tan", "Fur"});
    section(SectionType::Underwear, 0, 1, {"Briefs", "Top"});
    section(SectionType::Face, 2, 1, {"Mouth", "Eyes"});
    section(SectionType::FacialHair, 5, 6, {"Beard", "Brows"});
    section(SectionType::Hair, 0, 3, {"Hair0", "Nape0", "Crown0"});
    section(SectionType::Hair, 1, 3, {"Hair1", "Nape1", "Crown1"});
    section(SectionType::Hair, 2, 3, {"", "Nape2", "Crown2"});
    section(SectionType::Hair, 4, 3, {"Hair4", "Nape4", "Crown4"});

    // Several styles share a geoset, so that there are fewer geosets than styles.
    for (const auto& [style, geoset] : {std::pair{4, 3}, {0, 0}, {1, 2}, {2, 3}, {2, 4}, {3, 2}}) {
        game.addRow(hairdb, {{CharHairGeosetsDB::Race, race},
                             {CharHairGeosetsDB::Gender, gender},
                             {CharHairGeosetsDB::Style, style},
                             {CharHairGeosetsDB::Geoset, geoset}});
    }
    // By number, since the latest layout has an id in front and the order of the groups matters.
    const int at = TOCVersion == LatestContent ? 1 : 0;
    // The last three values stand as 7, 9, 8, while the tests expect 7, 8, 9 in the facial groups
    // 1 to 3, so a reader that took the columns in plain order would fail.
    game.addRow(facialhairdb,
                {{at, race}, {at + 1, gender}, {at + 2, 5}, {at + 3, 7}, {at + 4, 9}, {at + 5, 8}});
}

} // namespace

void AddTables(sample::Game& game)
{
    // The third text matters when facial hair is switched off: the tests expect Human to lose it
    // and Tusked to keep it.
    for (const auto& [race, folder, kind] : {std::tuple{Human, "Human", "NORMAL"},
                                             {Tusked, "Tusked", "Tusks"},
                                             {Goblin, "Goblin", "None"},
                                             {WorgenRace, "Worgen", "Ears"}}) {
        game.addRow(racedb, {{ChrRacesDB::ID, race},
                             {ChrRacesDB::FolderName(), folder},
                             {ChrRacesDB::FacialHairKind(), kind}});
        AddRace(game, race, race == WorgenRace ? Female : Male);
    }
    AddItems(game);
    // The numbers repeat the test character's skin colour 1 and face 2, and hair colour 3 in the
    // file below.
    for (const char* name :
         {"Skin00_01", "Skin00_01_Extra", "NakedTorsoSkin00_01", "FaceUpper02_01"})
        game.addFile(std::string("Character\\Worgen\\Female\\WorgenFemale") + name + ".blp", {1});
    game.addFile("Character\\Worgen\\Hair00_03.blp", {1});
}

} // namespace lumbrix::test::tailor
