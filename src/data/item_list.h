#pragma once

#include "data/list_file.h"
#include "platform/text.h"

namespace lumbrix {

/// The entry of a choice list that stands for no item.
inline constexpr const char* NoneLabel = "---- None ----";

/// In the working folder.
inline constexpr const char* DiscoveryItemsFile = "discoveryitems.csv";

struct ItemRecord {
    std::string name;
    int id = 0;
    int itemclass = -1;
    int subclass = -1;
    /// The inventory type; 0 for what cannot be worn.
    int type = 0;
    /// An id of `itemdisplaydb`.
    int model = 0;
    /// The attachment point where the item hangs when sheathed, or 0.
    int sheath = 0;
    int quality = 0;
    bool discovery = false;

    /// From a line of items.csv and `itemdb`; an id that the table lacks gives the type 0.
    static ItemRecord FromLine(std::string_view line);
    static ItemRecord FromDiscoveryLine(std::string_view line);
};

/// The items that can be worn. The first record is always the one named `NoneLabel`.
class ItemDatabase : public RecordList<ItemRecord> {
public:
    ItemDatabase() { list.push_back({.name = NoneLabel}); }

    /// Reads the file and `DiscoveryItemsFile`, and sorts by type and name. No id is found until
    /// `removeMissingDisplays` has run.
    void open(const fs::path& file);

    /// The first record for an unknown id.
    const ItemRecord& getByID(int id) const { return list[positionOf(id)]; }

    /// The first item with that display id, or 0.
    int getItemIDByModel(int model) const;

    /// Drops the items that `itemdisplaydb` cannot show.
    void removeMissingDisplays();

    /// Returns the number of records left.
    int removeDiscovered();

    // Each returns the new item's line for `DiscoveryItemsFile`. What cannot be worn is not added
    // and gives the empty text.

    std::string addDiscoveryId(int id, std::string_view name);
    std::string addDiscoveryDisplayId(int displayId, std::string_view name, int type);

private:
    std::string addDiscovered(ItemRecord item);
};

inline ItemDatabase items;

} // namespace lumbrix
