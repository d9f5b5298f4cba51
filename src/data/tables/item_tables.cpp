/*
 * Builds the lookups that the item tables keep beside their records. Reindexing a set table
 * forgets which sets are available, so `collectAvailable` must run again afterwards.
 */
#include "data/tables/item_tables.h"

#include "data/item_list.h"

namespace lumbrix {

void ItemDB::reindex()
{
    // `IdTable::reindex` is not called, since it would keep the first record of an id.
    idIndex.rebuild(*this, ID, ColumnIndex::Keep::Last);
    displayIndex.rebuild(*this, DisplayID, ColumnIndex::Keep::Last);
}

void ItemSetDB::collectAvailable()
{
    for (const Record set : *this) {
        for (int i = 0; i < ItemCount; ++i) {
            const int item = set.getInt(FirstItem() + i);
            // Slots without a positive id are passed over before the item is looked up.
            if (item > 0 && items.getByID(item).type > 0)
                availableSets.insert(set.getInt(ID));
        }
    }
}

void ItemSetDB::reindex()
{
    IdTable::reindex();
    availableSets.clear();
}

} // namespace lumbrix
