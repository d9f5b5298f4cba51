#pragma once

#include "data/dbcfile.h"

#include <unordered_map>

namespace lumbrix {

/// The column for content version 40000, or the one for those before it.
TableColumn ByVersion(TableColumn latest, TableColumn earlier);

/// What `localeColumnOffset` must be for `TOCVersion` and `languageID`.
int ColumnOffsetOfLanguage();
/// The column of the game's language, in a run of one column for each language.
TableColumn Localised(TableColumn first);

/// Finds records by the number in one column, in constant time.
class ColumnIndex {
public:
    /// Which of several records with the same key is found.
    enum class Keep { First, Last };

    void rebuild(const DBCFile& table, TableColumn column, Keep keep);
    std::optional<DBCFile::Record> find(int key) const;

private:
    std::unordered_map<int, DBCFile::Record> records;
};

/// A table whose first column is an id.
class IdTable : public DBCFile {
public:
    static constexpr TableColumn ID = 0;

    using DBCFile::DBCFile;

    std::optional<Record> findByID(int id) const { return idIndex.find(id); }
    Record getByID(int id) const { return required(findByID(id)); }

protected:
    void reindex() override { idIndex.rebuild(*this, ID, ColumnIndex::Keep::First); }

    ColumnIndex idIndex;
};

} // namespace lumbrix
