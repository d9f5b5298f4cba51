/*
 * Works out a character's race and gender from the path of its model, and from those how many
 * looks the tables offer. TakeRaceAndGender() has to come before CountVariants(), which reads the
 * race and gender that it stores. IsFemaleWorgen() and IsNpcOnlyRace() also depend on
 * `TOCVersion`, so their answers change with the game's content.
 */
#include "character/races.h"

#include "data/content_version.h"
#include "data/settings.h"
#include "data/tables/character_tables.h"
#include "platform/text.h"

#include <algorithm>
#include <set>

namespace lumbrix {
namespace {

constexpr int GoblinRace = 9;
constexpr std::array BarefootRaces{6, 8, 11, 13, 14};

int CountHairStyles(const CharDetails& details)
{
    if (IsFemaleWorgen(details))
        return FemaleWorgenHairStyles;
    // Several rows may name the same style, which then counts once.
    std::set<int> styles;
    for (const DBCFile::Record row : hairdb) {
        if (row.getInt(CharHairGeosetsDB::Race) == details.race &&
            row.getInt(CharHairGeosetsDB::Gender) == details.gender)
            styles.insert(row.getInt(CharHairGeosetsDB::Style));
    }
    return static_cast<int>(styles.size());
}

} // namespace

bool IsFemaleWorgen(const CharDetails& details)
{
    return details.race == WorgenRace && details.gender == Female && TOCVersion >= LatestContent;
}

bool IsNpcOnlyRace(int race)
{
    return race == GoblinRace && TOCVersion < LatestContent;
}

bool GoesBarefoot(int race)
{
    return std::ranges::find(BarefootRaces, race) != BarefootRaces.end();
}

void TakeRaceAndGender(CharDetails& details, std::string_view modelName)
{
    constexpr std::string_view AlternateFolder = "Alternate\\";
    constexpr std::size_t RaceFolder = 1;
    constexpr std::size_t GenderFolder = 2;

    // Left in place, this extra folder would move the race from position 1 to position 2.
    if (StartsWithNoCase(modelName, AlternateFolder))
        modelName.remove_prefix(AlternateFolder.size());
    std::vector<std::string_view> folders = Split(modelName, '\\');
    // Pads a short name with empty folders, so that positions 1 and 2 can be read whatever the
    // name holds.
    folders.resize(GenderFolder + 1);

    const auto race = racedb.findByName(folders[RaceFolder]);
    details.race = race ? race->getInt(ChrRacesDB::ID) : 0;
    // Any folder but "female" gives `Male`, and so does an unknown race, whatever its gender
    // folder says.
    details.gender = race && EqualsNoCase(folders[GenderFolder], "female") ? Female : Male;
    details.useNPC = IsNpcOnlyRace(details.race);
}

void CountVariants(CharDetails& details)
{
    const int race = details.race;
    const int gender = details.gender;
    details.skinColorCount = std::max(1, chardb.getColorsFor(race, gender, SectionType::Skin));
    details.faceTypeCount = std::max(1, chardb.getVariationsFor(race, gender));
    details.hairColorCount = std::max(1, chardb.getColorsFor(race, gender, SectionType::Hair));
    details.hairStyleCount = std::max(1, CountHairStyles(details));
    details.facialHairCount = std::max(1, facialhairdb.getStylesFor(race, gender));
    // Has to follow the hair colors, whose count it shares.
    details.facialColorCount = details.hairColorCount;
}

} // namespace lumbrix
