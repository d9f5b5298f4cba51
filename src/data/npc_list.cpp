/*
 * Turns lines of text into NPC records, keeps them sorted by name and produces such lines for NPCs
 * added at run time.
 */
#include "data/npc_list.h"

#include <fmt/core.h>

#include <algorithm>

namespace lumbrix {

NPCRecord NPCRecord::FromLine(std::string_view line)
{
    NPCRecord npc;
    // Fields that the line does not fill keep their default of 0, and `open` drops a record whose
    // model is 0.
    ScanNumbers(line, {&npc.id, &npc.model, &npc.type});
    npc.name = ListLabel(line, npc.id, npc.model);
    return npc;
}

void NPCDatabase::open(const fs::path& file)
{
    list.clear();
    ForEachLine(file, [this](std::string_view line) {
        if (NPCRecord npc = NPCRecord::FromLine(line); npc.model > 0)
            list.push_back(std::move(npc));
    });
    std::ranges::sort(list, {}, &NPCRecord::name);
    // Must follow the sort, which moves the records to new positions.
    reindex();
}

const NPCRecord& NPCDatabase::getByIndex(std::size_t index) const
{
    // Static, so that the returned reference stays valid after the call.
    static const NPCRecord nobody;
    return index < list.size() ? list[index] : nobody;
}

std::string NPCDatabase::addDiscoveryId(int displayId, std::string_view name)
{
    constexpr int humanoid = 7;
    const int id = DiscoveryId(displayId);
    // The label carries the made-up id, so NPCs added under one name can be told apart.
    const NPCRecord npc{fmt::format("{} [{}]", name, id), id, displayId, humanoid};
    add(npc);
    return fmt::format("{},{},{},{}", npc.id, npc.model, npc.type, npc.name);
}

} // namespace lumbrix
