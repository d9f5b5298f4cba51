/*
 * Turns the client tables and the item and NPC lists into entries for the choice dialogs, each
 * with a name, a number to hand back and an index into the categories. The item lists share
 * `ItemChoices`, which first collects the pairs of class and subclass in use, lets `NameKinds`
 * number them, and then adds the items. The mount list also keeps the archive names, in step with
 * its entries.
 */
#include "character/choice_list.h"

#include "data/archive_files.h"
#include "data/item_list.h"
#include "data/npc_list.h"
#include "data/tables.h"
#include "platform/log.h"

#include <algorithm>
#include <map>

namespace lumbrix {
namespace {

constexpr int NoItemSet = -1;

/// Fewer would leave nothing to choose between.
constexpr int FewestCategories = 2;

constexpr InventoryType TypesWithOwnModel[] = {
    InventoryType::Shoulder, InventoryType::Shield,  InventoryType::Bow,  InventoryType::TwoHanded,
    InventoryType::MainHand, InventoryType::OffHand, InventoryType::Held, InventoryType::Ranged,
};

/// An item's class and subclass.
using ItemKind = std::pair<int, int>;
using CategoryOfKind = std::map<ItemKind, int>;

/// Names the kinds, in the order of the table, and notes the index that each gets.
std::vector<Category> NameKinds(CategoryOfKind& kinds)
{
    std::vector<Category> categories;
    for (const DBCFile::Record row : itemsubclassdb) {
        const int itemClass = row.getInt(ItemSubClassDB::ItemClass());
        const auto kind = kinds.find({itemClass, row.getInt(ItemSubClassDB::Subclass())});
        if (itemClass <= 0 || kind == kinds.end())
            continue;
        // The index is that of the category appended next. A kind that the table lacks keeps the 0
        // from `try_emplace`, so its items join the first category.
        kind->second = static_cast<int>(categories.size());
        categories.push_back({std::string(row.getString(ItemSubClassDB::Name())),
                              row.getInt(ItemSubClassDB::Hands())});
    }
    return categories;
}

/// The items of the types that `accepts` lets pass. What has no category falls into the first.
ChoiceList ItemChoices(const std::function<bool(int type)>& accepts)
{
    CategoryOfKind kinds;
    for (const ItemRecord& item : items.records()) {
        if (item.itemclass > 0 && accepts(item.type))
            kinds.try_emplace({item.itemclass, item.subclass});
    }

    // A filter that lets the type None pass takes the entry for no item along, and that one has to
    // stay visible.
    ChoiceList list{.keepFirst = accepts(static_cast<int>(InventoryType::None))};
    // With a single kind the categories stay empty and the index of each item is 0.
    if (kinds.size() >= FewestCategories)
        list.categories = NameKinds(kinds);
    for (const ItemRecord& item : items.records()) {
        // The lookup adds a missing kind with the value 0, which is how items of class 0 get into
        // the first category.
        if (accepts(item.type))
            list.choices.push_back({item.name, item.id, kinds[{item.itemclass, item.subclass}]});
    }
    return list;
}

bool FilterMountFile(std::string_view name)
{
    return StartsWithNoCase(name, "crea") && EndsWithNoCase(name, "m2");
}

/// In lower case.
std::set<std::string> ReadRidableModels()
{
    const std::optional<Bytes> file = ReadFile("ridable.csv");
    // Without the file the set is empty, and the mounts are all listed as other models.
    if (!file) {
        Log("Can't Initiate ridable.csv ...");
        return {};
    }

    // Archive names are ASCII, so this is all that it takes to read any form of Unicode.
    std::string text(file->begin(), file->end());
    // In UTF-16 the bytes FF FE 63 00 72 00 come down to "cr": the byte order mark lies above '~'
    // and the padding is zero.
    std::erase_if(text, [](unsigned char byte) { return byte == 0 || byte > '~'; });

    std::set<std::string> models;
    for (const std::string_view line : SplitLines(text))
        models.insert(ToLower(Trim(line)));
    return models;
}

} // namespace

ChoiceList ClassChoices(int race, int gender)
{
    using Outfits = CharStartOutfitDB;
    ChoiceList list;
    for (const DBCFile::Record outfit : startoutfitdb) {
        if (outfit.getByte(Outfits::RaceByte) != race ||
            outfit.getByte(Outfits::GenderByte) != gender)
            continue;
        // An outfit whose class is not in the table is left out, as there is no name to show for
        // it.
        if (const auto found = classdb.findByID(outfit.getByte(Outfits::ClassByte)))
            list.choices.push_back(
                {std::string(found->getString(ChrClassesDB::Name())), outfit.getInt(Outfits::ID)});
    }
    return list;
}

ChoiceList ItemSetChoices()
{
    ChoiceList list{.keepFirst = true};
    for (const DBCFile::Record set : itemsetdb) {
        if (const int id = set.getInt(ItemSetDB::ID); itemsetdb.isAvailable(id))
            list.choices.push_back({std::string(set.getString(ItemSetDB::Name())), id});
    }
    // Sorted before the entry for none goes in, which would otherwise lose its place at the front.
    // Sets of the same name keep the order of the table.
    std::ranges::stable_sort(list.choices, {}, &Choice::name);
    list.choices.insert(list.choices.begin(), {NoneLabel, NoItemSet});
    return list;
}

ChoiceList NpcChoices()
{
    ChoiceList list;
    std::map<int, int> categoryOfType;
    for (const DBCFile::Record type : creaturetypedb) {
        categoryOfType[type.getInt(CreatureTypeDB::ID)] = static_cast<int>(list.categories.size());
        list.categories.push_back({std::string(type.getString(CreatureTypeDB::Name()))});
    }

    int withType = 0;
    for (const NPCRecord& npc : npcdb.records()) {
        if (npc.model <= 0)
            continue;
        // A type that the table lacks is added to the map with 0, so its NPCs go into the first
        // category.
        list.choices.push_back({npc.name, npc.id, categoryOfType[npc.type]});
        withType += npc.type > 0 ? 1 : 0;
    }
    if (withType < FewestCategories)
        list.categories.clear();
    return list;
}

ChoiceList SlotItemChoices(CharSlot slot)
{
    return ItemChoices([slot](int type) { return IsItemForSlot(type, slot); });
}

ChoiceList ViewableItemChoices()
{
    return ItemChoices([](int type) {
        return std::ranges::count(TypesWithOwnModel, static_cast<InventoryType>(type)) > 0;
    });
}

// Enchantments that share a visual also share a number, so the number alone does not tell which
// name was picked.
ChoiceList EnchantChoices()
{
    ChoiceList list{.choices = {{Translatable("None")}}, .keepFirst = true};
    for (const DBCFile::Record row : spellitemenchantmentdb) {
        const int visualId = row.getInt(SpellItemEnchantmentDB::VisualID());
        if (visualId > 0 && enchantvisualsdb.findByID(visualId))
            list.choices.push_back(
                {std::string(row.getString(SpellItemEnchantmentDB::Name())), visualId});
    }
    return list;
}

// The list and `files` both start with an entry for none, and each pass of the loop adds one to
// both. That is why the size of `files` before the addition is the number of the new entry.
MountList::MountList()
    : list{.choices = {{NoneLabel}},
           .categories = {{Translatable("Known ridable models")}, {Translatable("Other models")}},
           .keepFirst = true},
      files(1)
{
    constexpr std::size_t FolderLength = std::string_view("creature\\").size();
    std::set<FileTreeItem> found;
    ListArchiveFiles(found, FilterMountFile);
    const std::set<std::string> ridable = ReadRidableModels();

    for (const FileTreeItem& item : found) {
        const int number = static_cast<int>(files.size());
        // Lower case, as in the set of ridable models; otherwise `contains` would miss names that
        // differ only in case.
        const std::string& file = files.emplace_back(ToLower(item.displayName));
        // `FolderLength` is 9, so "creature\horse\horse.m2" is shown as "horse\horse.m2". The
        // filter asks only for "crea" at the start, and `min` keeps `substr` from throwing on a
        // name shorter than 9.
        list.choices.push_back({file.substr(std::min(FolderLength, file.size())), number,
                                ridable.contains(file) ? KnownRidable : Other});
    }
}

} // namespace lumbrix
