/*
 * Compares the client tables with the item and NPC lists and adds what these lack under made-up
 * names. For items, three passes run from the best source of names to the poorest, and each skips
 * the ids that are already listed, so an item keeps the name from the first pass that meets it.
 * The passes share one text, which gathers the lines for the file.
 */
#include "character/discoveries.h"

#include "character/slots.h"
#include "data/item_list.h"
#include "data/locales.h"
#include "data/npc_list.h"
#include "data/settings.h"
#include "data/tables.h"
#include "platform/log.h"
#include "platform/output_file.h"

#include <set>

namespace lumbrix {
namespace {

using Extra = CreatureDisplayInfoExtraDB;

// A display id does not tell where it is worn, so the type of the new item is taken from the
// column in which it was found.
constexpr std::pair<TableColumn, InventoryType> WornColumns[] = {
    {Extra::Head, InventoryType::Head},     {Extra::Shoulder, InventoryType::Shoulder},
    {Extra::Shirt, InventoryType::Shirt},   {Extra::Chest, InventoryType::Chest},
    {Extra::Belt, InventoryType::Belt},     {Extra::Legs, InventoryType::Legs},
    {Extra::Boots, InventoryType::Boots},   {Extra::Bracers, InventoryType::Bracers},
    {Extra::Gloves, InventoryType::Gloves}, {Extra::Tabard, InventoryType::Tabard},
    {Extra::Cape, InventoryType::Cape},
};

/// An item that the list declined has no line.
void AppendLine(std::string& lines, const std::string& line)
{
    if (!line.empty())
        lines += line + '\n';
}

void AddSetItems(std::string& lines)
{
    for (const DBCFile::Record set : itemsetdb) {
        // In other languages a set is named by its id, so set 12 gives its items the name "Set12".
        const std::string name = LanguageOrEnglish(languageID) == English
                                     ? std::string(set.getString(ItemSetDB::EnglishName))
                                     : fmt::format("Set{}", set.getInt(ItemSetDB::ID));
        for (int i = 0; i < ItemSetDB::ItemCount; ++i) {
            const int id = set.getInt(ItemSetDB::FirstItem() + i);
            if (id != 0 && !items.hasID(id))
                AppendLine(lines, items.addDiscoveryId(id, name));
        }
    }
}

void AddTableItems(std::string& lines)
{
    for (const DBCFile::Record item : itemdb) {
        if (const int id = item.getInt(ItemDB::ID); !items.hasID(id))
            AppendLine(lines, items.addDiscoveryId(id, fmt::format("Item{}", id)));
    }
}

void AddWhatOnlyNpcsWear(std::string& lines)
{
    for (const DBCFile::Record extra : creatureextradb) {
        const std::string name = fmt::format("NPC{}", extra.getInt(Extra::ID));
        for (const auto& [column, type] : WornColumns) {
            const int display = extra.getInt(column);
            // Displays that belong to an item in the table are not for this pass. The check of
            // `DiscoveryId` lets a display that several NPCs wear in only once, named after the
            // first of them.
            if (display != 0 && !itemdb.findByDisplayID(display) &&
                !items.hasID(DiscoveryId(display)))
                AppendLine(lines,
                           items.addDiscoveryDisplayId(display, name, static_cast<int>(type)));
        }
    }
}

} // namespace

void DiscoverItems()
{
    // Must come first: items left from an earlier discovery would count as listed, and their lines
    // would be missing from the new file.
    items.removeDiscovered();
    std::string lines;
    // The sets come first because they give the better names.
    AddSetItems(lines);
    AddTableItems(lines);
    AddWhatOnlyNpcsWear(lines);
    items.removeMissingDisplays();

    Log("Discovery done.");
    WriteFile(DiscoveryItemsFile, lines);
}

void DiscoverNPCs()
{
    std::set<int> listedDisplays;
    for (const NPCRecord& npc : npcdb.records())
        listedDisplays.insert(npc.model);

    for (const DBCFile::Record display : creaturedisplaydb) {
        const int id = display.getInt(CreatureDisplayInfoDB::ID);
        // The insertion is both test and mark: it succeeds only for a display that no NPC has
        // shown so far. Displays without an extra record are ruled out before it.
        if (display.getInt(CreatureDisplayInfoDB::ExtraID) != 0 && listedDisplays.insert(id).second)
            npcdb.addDiscoveryId(id, fmt::format("Skin{}", id));
    }
}

} // namespace lumbrix
