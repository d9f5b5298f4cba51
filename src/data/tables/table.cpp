/*
 * Turns content version and language into column numbers, and indexes records by a number.
 * `Localised` relies on `localeColumnOffset`, so that must be set from `ColumnOffsetOfLanguage`
 * after the version and language are known.
 */
#include "data/tables/table.h"

#include "data/content_version.h"
#include "data/locales.h"
#include "data/settings.h"

namespace lumbrix {

TableColumn ByVersion(TableColumn latest, TableColumn earlier)
{
    return TOCVersion == LatestContent ? latest : earlier;
}

int ColumnOffsetOfLanguage()
{
    // The latest tables hold one language only.
    return ByVersion(0, LanguageOrEnglish(languageID));
}

TableColumn Localised(TableColumn first)
{
    return first + LanguageOrEnglish(localeColumnOffset);
}

void ColumnIndex::rebuild(const DBCFile& table, TableColumn column, Keep keep)
{
    records.clear();
    records.reserve(table.size());
    for (const DBCFile::Record record : table) {
        // If rows 3 and 9 share a key, `First` leaves row 3 in place and `Last` replaces it with
        // row 9.
        if (keep == Keep::First)
            records.try_emplace(record.getInt(column), record);
        else
            records.insert_or_assign(record.getInt(column), record);
    }
}

std::optional<DBCFile::Record> ColumnIndex::find(int key) const
{
    const auto found = records.find(key);
    return found == records.end() ? std::nullopt : std::optional(found->second);
}

} // namespace lumbrix
