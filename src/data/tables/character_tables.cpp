/*
 * Looks up and counts records of the character tables, and fills in for the female worgen by
 * counting texture files in the archives. Two helpers hold the row tests for skin sections and
 * facial hair, so a find and a count agree on which rows belong to a race and gender. For faces
 * and colors the texture count comes first, and the table is counted when that gives 0.
 * `TOCVersion` must be set beforehand, since it decides both the columns and whether files are
 * counted.
 */
#include "data/tables/character_tables.h"

#include "data/content_version.h"
#include "data/mpq.h"
#include "data/settings.h"
#include "platform/text.h"

#include <fmt/core.h>

#include <map>

namespace lumbrix {
namespace {

/// Textures that are numbered from 0 without a gap.
struct TextureSeries {
    // A pattern for one number, below "Character\Worgen\"; `{:02}` turns 3 into "03".
    const char* nameFormat;
    // Numbers from 0 to `limit` - 1 are tried, so the count never exceeds it.
    int limit;
};

// The table lacks most variants of the female worgen, so her texture files are counted instead.
constexpr TextureSeries WorgenFaces{"Female\\WorgenFemaleFaceUpper{:02}_00.blp", 30};
// The number that varies is the color, while the face or skin part stays at 00. A type without an
// entry, such as `FacialHair`, is counted in the table.
const std::map<SectionType, TextureSeries> WorgenColors{
    {SectionType::Skin, {"Female\\WorgenFemaleSkin00_{:02}.blp", 20}},
    {SectionType::Face, {"Female\\WorgenFemaleFaceUpper00_{:02}.blp", 30}},
    {SectionType::Hair, {"Hair00_{:02}.blp", 20}},
    {SectionType::Underwear, {"Female\\WorgenFemaleNakedPelvisSkin00_{:02}.blp", 20}},
};

/// 0 for everyone but the female worgen.
int CountWorgenTextures(int race, int gender, const TextureSeries& series)
{
    if (TOCVersion < LatestContent || race != WorgenRace || gender != Female)
        return 0;
    const auto name = [&](int number) {
        return "Character\\Worgen\\" + fmt::format(fmt::runtime(series.nameFormat), number);
    };
    int found = 0;
    // The first missing or empty file ends the count: with 00, 01 and 03 present the result is 2.
    while (found < series.limit && MPQFile::getFileSize(name(found)) > 0)
        ++found;
    return found;
}

bool IsSectionOf(DBCFile::Record record, int race, int gender, SectionType type)
{
    // The type is compared as a number, so the order of `SectionType` must match the file's
    // values, from 0 for `Skin` to 4 for `Underwear`.
    return record.getInt(CharSectionsDB::Race) == race &&
           record.getInt(CharSectionsDB::Gender) == gender &&
           record.getInt(CharSectionsDB::Type) == static_cast<int>(type);
}

bool IsFacialHairOf(DBCFile::Record record, int race, int gender)
{
    return record.getInt(CharacterFacialHairStylesDB::Race()) == race &&
           record.getInt(CharacterFacialHairStylesDB::Gender()) == gender;
}

} // namespace

TableColumn ChrRacesDB::FolderName()
{
    // The oldest content alone differs here, which `ByVersion` cannot express because it sets the
    // latest apart.
    return TOCVersion == OldestContent ? 12 : 11;
}

std::optional<DBCFile::Record> ChrRacesDB::findByName(std::string_view folderName) const
{
    // Archive names, which the folder comes from, ignore case.
    return find(
        [&](Record record) { return EqualsNoCase(record.getString(FolderName()), folderName); });
}

std::optional<DBCFile::Record> CharSectionsDB::findByParams(int race, int gender, SectionType type,
                                                            int section, int color) const
{
    return find([&](Record record) {
        return IsSectionOf(record, race, gender, type) && record.getInt(Section) == section &&
               record.getInt(Color) == color;
    });
}

int CharSectionsDB::getVariationsFor(int race, int gender) const
{
    if (const int found = CountWorgenTextures(race, gender, WorgenFaces))
        return found;
    // A face has a row for each color, so counting color 0 counts it once: 3 faces in 4 colors are
    // 12 rows but give 3.
    return count([&](Record record) {
        return IsSectionOf(record, race, gender, SectionType::Face) && record.getInt(Color) == 0;
    });
}

int CharSectionsDB::getColorsFor(int race, int gender, SectionType type) const
{
    if (const auto series = WorgenColors.find(type); series != WorgenColors.end()) {
        if (const int found = CountWorgenTextures(race, gender, series->second))
            return found;
    }
    // The reverse of counting faces: section 0 stands for the others, and its rows are the colors.
    return count([&](Record record) {
        return IsSectionOf(record, race, gender, type) && record.getInt(Section) == 0;
    });
}

std::optional<DBCFile::Record> CharacterFacialHairStylesDB::findByParams(int race, int gender,
                                                                         int style) const
{
    return find([&](Record record) {
        return IsFacialHairOf(record, race, gender) && record.getInt(Style()) == style;
    });
}

int CharacterFacialHairStylesDB::getStylesFor(int race, int gender) const
{
    return count([&](Record record) { return IsFacialHairOf(record, race, gender); });
}

} // namespace lumbrix
