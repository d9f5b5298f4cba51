// The client tables, the lists and the user's skins, and what is looked up in them.

#include "character/attire.h"
#include "character/choice_list.h"
#include "character/discoveries.h"
#include "data/database.h"
#include "data/displays.h"
#include "data/item_list.h"
#include "data/mpq.h"
#include "data/npc_list.h"
#include "data/skin_search.h"
#include "data/tables.h"
#include "fuzz/workbench.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "sample/models/names.h"
#include "scene/sky_boxes.h"

namespace lumbrix::fuzz {
namespace {

constexpr const char* ItemsFile = "enUS/items.csv";
constexpr const char* NpcsFile = "enUS/npcs.csv";
constexpr const char* MountsFile = "ridable.csv";
// Fixes the order of the sections in an input: JoinFiles and SplitFiles pair files with names by
// position only. Reordering the names would hand the parts of stored inputs to the wrong lists.
constexpr std::array ListFiles{ItemsFile, NpcsFile, DiscoveryItemsFile, MountsFile};

/// Reads the lists, and asks what the choice dialogs and the dressing of a character would.
void UseDatabase()
{
    items.open(ItemsFile);
    items.removeMissingDisplays();
    itemsetdb.collectAvailable();
    npcdb = {};
    npcdb.open(NpcsFile);

    ClassChoices(sample::Race, Male);
    ItemSetChoices();
    NpcChoices();
    ViewableItemChoices();
    SlotItemChoices(CharSlot::Chest);
    EnchantChoices();
    SkyBoxNames();
    FindSkins(sample::CreatureModel);
    FindSkins(sample::SwordModel);
    FindCharacterModel(sample::Race, Female);
    FindItemModel(sample::item::DisplayOf(sample::item::Sword));
    for (const NPCRecord& npc : npcdb.records())
        FindCreatureDisplay(npc.model);

    CharDetails details{.race = sample::Race};
    NpcAttire(details, "");
    details.loadItemSet(sample::WardenSet);
    for (const Choice& outfit : ClassChoices(sample::Race, Male).choices)
        details.loadStartOutfit(outfit.number);
    PlayerAttire(details, {});
}

// An input is a table's file, and then a byte that says which table it is.

std::vector<Bytes> TableSeeds()
{
    std::vector<Bytes> seeds;
    for (const DBCFile* table : AllTables()) {
        Bytes seed = ToBytes(AsText(MPQFile(table->filename()).bytes()));
        // The size before the push is the table's index, so the first seed ends in 0 and the
        // second in 1. RunTable reads it back from the last byte; at the end, it leaves the
        // offsets of the table's file as they are.
        seed.push_back(static_cast<std::uint8_t>(seeds.size()));
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

bool RunTable(ByteView input)
{
    if (input.empty())
        return false;
    // The remainder lets every byte value choose a table: with 10 tables, 23 would choose number
    // 3.
    DBCFile& table = *AllTables()[input.back() % AllTables().size()];
    // Opens the archives' own table again on each way out, also after a failed load. Otherwise the
    // next input would run on the tables that this one has spoilt.
    const ScopeExit restore([&table] { table.open(); });
    if (!table.load(input.first(input.size() - 1)))
        return false;
    for (const DBCFile::Record record : table)
        record.getString(table.lastColumn());

    UseDatabase();
    DiscoverItems();
    DiscoverNPCs();
    // ListSeeds shows that DiscoverItems leaves this file behind. It goes, so that the findings of
    // one input do not reach the next.
    fs::remove(DiscoveryItemsFile);
    return true;
}

std::vector<Bytes> ListSeeds()
{
    // The discoveries and the mounts must be written before the loop below, since `value()` throws
    // for a file that could not be read.
    DiscoverItems();
    WriteFile(MountsFile, std::string_view(sample::MountModel));
    sample::Files files;
    for (const char* name : ListFiles)
        files[name] = ReadFile(name).value();
    return {JoinFiles(ListFiles, files)};
}

bool RunLists(ByteView input)
{
    const std::vector<ByteView> files = SplitFiles(ListFiles, input);
    // All of the lists are written each time, a missing one as an empty file, so nothing of the
    // previous input remains and no restoring is needed.
    for (std::size_t i = 0; i < files.size(); ++i)
        WriteFile(ListFiles[i], files[i]);
    UseDatabase();
    const MountList mounts;
    return items.hasID(sample::item::Sword) && npcdb.hasID(sample::npc::Warden);
}

std::vector<Bytes> SkinSeeds()
{
    // The count of 2 is followed by two groups of three lines: a skin name with two blanks, then
    // One, Two and Three. The model is the one that RunSkins looks up.
    return {ToBytes(std::string("# Two skins\r\n") + sample::CreatureModel + "\r\n2\r\n" +
                    sample::CreatureSkins[0] + "\r\n\r\n\r\nOne\r\nTwo\r\nThree\r\n")};
}

bool RunSkins(ByteView input)
{
    userSkins = ParseUserSkins(AsText(input));
    FindSkins(sample::CreatureModel);
    return userSkins.loaded;
}

} // namespace

// The `extern` declarations in target.h give these constants external linkage. Without them, a
// constant at namespace scope would be private to this file and `Targets` could not refer to it.
const Target TableTarget{"dbc", Format::Records, TableSeeds, RunTable};
const Target ListsTarget{"csv", Format::Text, ListSeeds, RunLists};
const Target SkinsTarget{"skins", Format::Text, SkinSeeds, RunSkins};

} // namespace lumbrix::fuzz
