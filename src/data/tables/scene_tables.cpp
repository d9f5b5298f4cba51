/*
 * Answers name lookups on the animation and camera tables and collects spell effect names in a
 * shared list. `spelleffectsdb` must hold its records before that list is filled.
 */
#include "data/tables/scene_tables.h"

#include "platform/log.h"

#include <algorithm>

namespace lumbrix {

std::string AnimationDataDB::nameOf(int id, std::string_view unknown) const
{
    const std::optional<Record> record = findByID(id);
    // Copied into a string, so the result does not depend on the table or on `unknown` staying
    // alive.
    return std::string(record ? record->getString(Name) : unknown);
}

std::optional<DBCFile::Record> CinematicCameraDB::findByCamModel(std::string_view name) const
{
    Log("Searching for CamModel...");
    return find([&](Record record) {
        const std::string_view model = record.getString(CamModel);
        Log("CamModel: {}, VS {}", model, name);
        return model == name;
    });
}

void LoadSpellEffectNames()
{
    // Without this, a second load would list names twice.
    spellEffectNames.clear();
    for (const DBCFile::Record record : spelleffectsdb) {
        const std::string_view name = record.getString(SpellVisualEffectNameDB::Name);
        if (name.starts_with("zzOLD"))
            spellEffectNames.emplace_back(name);
    }
    std::ranges::sort(spellEffectNames);
}

} // namespace lumbrix
