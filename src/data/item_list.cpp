/*
 * Keeps the list of wearable items, read from two files and extended by discoveries. Lines of the
 * main file give little more than an id and a name, and `itemdb` supplies the rest, while
 * discovery lines carry all their values themselves. `open` leaves the ids unindexed, so
 * `removeMissingDisplays` has to follow before a lookup by id.
 */
#include "data/item_list.h"

#include "data/tables/item_tables.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace lumbrix {
namespace {

constexpr int ArmorClass = 4;

/// The attachment point for each sheath type of the item table.
constexpr std::array SheathPoints{0, 26, 30, 32, 28};

void FillFromTable(ItemRecord& item)
{
    // For an unknown id the item keeps its defaults, among them the type 0, by which the callers'
    // later checks drop it.
    const std::optional<DBCFile::Record> row = itemdb.findByID(item.id);
    if (!row)
        return;
    item.model = row->getInt(ItemDB::DisplayID);
    item.itemclass = row->getInt(ItemDB::ItemClass);
    item.subclass = row->getInt(ItemDB::Subclass);
    item.type = row->getInt(ItemDB::InventoryType);
    const std::uint32_t sheathType = row->getUInt(ItemDB::SheathType);
    // Sheath type 3 gives the point 32. Read as unsigned, a negative type becomes a huge one and
    // gives 0, like 5 and above.
    item.sheath = sheathType < SheathPoints.size() ? SheathPoints[sheathType] : 0;
}

} // namespace

ItemRecord ItemRecord::FromLine(std::string_view line)
{
    // A line without a number must not pass for the item with the id 0.
    ItemRecord item{.id = -1};
    ScanNumbers(line, {&item.id, &item.quality});
    // The table is looked up by the id just scanned, and supplies the display id that the label
    // needs.
    FillFromTable(item);
    item.name = ListLabel(line, item.id, item.model);
    return item;
}

ItemRecord ItemRecord::FromDiscoveryLine(std::string_view line)
{
    ItemRecord item{.name = std::string(NamePart(line)), .discovery = true};
    // The order must match the line that `addDiscovered` writes.
    ScanNumbers(line, {&item.id, &item.model, &item.itemclass, &item.subclass, &item.type,
                       &item.sheath, &item.quality});
    return item;
}

void ItemDatabase::open(const fs::path& file)
{
    *this = ItemDatabase();
    const auto read = [this](const fs::path& path, ItemRecord (*parse)(std::string_view)) {
        ForEachLine(path, [&](std::string_view line) {
            if (ItemRecord item = parse(line); item.type > 0)
                list.push_back(std::move(item));
        });
    };
    read(file, ItemRecord::FromLine);
    read(DiscoveryItemsFile, ItemRecord::FromDiscoveryLine);
    // The record named `NoneLabel` has the type 0 and the items read have more, so it stays first,
    // where `getByID` looks for unknown ids.
    std::ranges::sort(list, {},
                      [](const ItemRecord& item) { return std::tie(item.type, item.name); });
}

int ItemDatabase::getItemIDByModel(int model) const
{
    // The display id 0 finds the first record, whose id is 0.
    const auto item = std::ranges::find(list, model, &ItemRecord::model);
    return item == list.end() ? 0 : item->id;
}

void ItemDatabase::removeMissingDisplays()
{
    // The type 0 is spared to keep the `NoneLabel` record, whatever the table says of its display
    // id 0.
    std::erase_if(list, [](const ItemRecord& item) {
        return item.type != 0 && !itemdisplaydb.findByID(item.model);
    });
    // Erasing moves the later records, so their stored positions no longer hold.
    reindex();
}

int ItemDatabase::removeDiscovered()
{
    std::erase_if(list, [](const ItemRecord& item) { return item.discovery; });
    reindex();
    // The count includes the `NoneLabel` record, so 1 means that no item is left.
    return static_cast<int>(list.size());
}

std::string ItemDatabase::addDiscoveryId(int id, std::string_view name)
{
    ItemRecord item{.id = id};
    FillFromTable(item);
    item.name = fmt::format("{} [{}] [{}]", name, id, item.model);
    return addDiscovered(std::move(item));
}

std::string ItemDatabase::addDiscoveryDisplayId(int displayId, std::string_view name, int type)
{
    // Display 1234 gets the id 101234. Sheath and quality stay 0.
    return addDiscovered({.name = fmt::format("{} [{}]", name, displayId),
                          .id = DiscoveryId(displayId),
                          .itemclass = ArmorClass,
                          .subclass = 0,
                          .type = type,
                          .model = displayId});
}

std::string ItemDatabase::addDiscovered(ItemRecord item)
{
    if (item.type <= 0)
        return {};
    item.discovery = true;
    // Adds a copy, since the line below still reads `item`. It goes to the end, outside the sort
    // order.
    add(item);
    return fmt::format("{},{},{},{},{},{},{},{}", item.id, item.model, item.itemclass,
                       item.subclass, item.type, item.sheath, item.quality, item.name);
}

} // namespace lumbrix
