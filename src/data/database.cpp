/*
 * Fills and empties the program's global tables and lists, driven by the array `Steps`.
 * `InitDatabase` first closes everything, then runs the steps from top to bottom, and `Run` opens
 * a step's table before it calls the function that depends on it. `AllTables` and `CloseDatabase`
 * take their tables from the same array, so a table has to stand there to be opened and closed
 * here.
 */
#include "data/database.h"

#include "data/item_list.h"
#include "data/locales.h"
#include "data/npc_list.h"
#include "data/settings.h"
#include "data/tables.h"
#include "platform/log.h"

namespace lumbrix {
namespace {

/// The list in the game's language, or else the English one.
std::optional<fs::path> FindList(std::string_view name)
{
    for (const int language : {languageID, English}) {
        auto file = FindOnDisk({}, fmt::format("{}\\{}", LocaleCode(language), name));
        if (file && IsFile(*file))
            return file;
    }
    return std::nullopt;
}

void LoadItemList()
{
    if (const std::optional<fs::path> file = FindList("items.csv"))
        items.open(*file);
    else
        Log("Error: Could not find items.csv to load an item list from.");
}

void LoadNpcList()
{
    if (const std::optional<fs::path> file = FindList("npcs.csv")) {
        npcdb.open(*file);
        return;
    }
    // Without the file the list still holds this one record.
    npcdb.add(NPCRecord::FromLine("26499,24949,7,Aldren"));
    Log("Error: Could not find npcs.csv, unable to create NPC list.");
}

enum class Need { Required, Optional };

/// Opens a table and then, if that worked, does what depends on it. A list has no table.
struct Step {
    DBCFile* table = nullptr;
    /// What the log calls the table.
    const char* title = "";
    Need need = Need::Optional;
    void (*then)() = [] {};
};

// The order matters: `removeMissingDisplays` works on the items that `LoadItemList` has put in
// place, so its step stands below that one.
const Step Steps[] = {
    {&itemdb, "Item", Need::Required},
    {.then = LoadItemList},
    {&skyboxdb, "SkyBox", Need::Required},
    {&spellitemenchantmentdb, "Spell Item Enchanement", Need::Required},
    {&enchantvisualsdb, "Item Visuals", Need::Required},
    {&animdb, "Animation", Need::Required},
    {&creaturemodeldb, "Creatures", Need::Required},
    {&creaturedisplaydb, "CreatureDisplayInfo", Need::Required},
    {&hairdb, "Hair Geoset", Need::Required},
    {&chardb, "Character", Need::Required},
    {&racedb, "Char Races", Need::Required},
    {&classdb, "Char Classes", Need::Required},
    {&facialhairdb, "Char Facial Hair", Need::Required},
    {&itemvisualsdb, "ItemVisuals"},
    {&itemvisualeffectsdb, "ItemVisualEffects"},
    {&itemsubclassdb, "Item Subclasses"},
    {&startoutfitdb, "Start Outfit Sets"},
    {&creatureextradb, "Start Outfit NPC"},
    {&creaturetypedb, "Creature Type"},
    {&camcinemadb, "Cinema Camera"},
    {&itemdisplaydb, "ItemDisplayInfo", Need::Optional, [] { items.removeMissingDisplays(); }},
    {&itemsetdb, "Item Sets", Need::Optional, [] { itemsetdb.collectAvailable(); }},
    {.then = LoadNpcList},
    {&spelleffectsdb, "SpellVisualEffects", Need::Optional, LoadSpellEffectNames},
};

bool Run(const Step& step)
{
    // A failed open returns before `then`, so without ItemDisplayInfo no items are removed for
    // want of a display. A step without a table counts as done even when its list file is missing.
    if (step.table && !step.table->open()) {
        Log("Error: Could not open the {} DB.", step.title);
        return false;
    }
    step.then();
    return true;
}

} // namespace

std::vector<DBCFile*> AllTables()
{
    std::vector<DBCFile*> tables;
    for (const Step& step : Steps) {
        if (step.table)
            tables.push_back(step.table);
    }
    return tables;
}

bool InitDatabase()
{
    Log("Initiating Databases...");
    CloseDatabase();
    bool complete = true;
    for (const Step& step : Steps) {
        // `Run` has to be the left operand: were `need` tested first, `&&` would skip the optional
        // steps and their tables would stay closed. A failure does not end the loop, so one run
        // logs each table that would not open.
        if (!Run(step) && step.need == Need::Required)
            complete = false;
    }
    Log("Finished initiating database files.");
    return complete;
}

void CloseDatabase()
{
    for (DBCFile* table : AllTables())
        table->close();
    items = ItemDatabase();
    npcdb = NPCDatabase();
    spellEffectNames.clear();
}

} // namespace lumbrix
