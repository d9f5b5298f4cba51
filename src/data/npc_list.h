#pragma once

#include "data/list_file.h"

#include <string>

namespace lumbrix {

struct NPCRecord {
    std::string name;
    int id = 0;
    /// An id of `creaturedisplaydb`.
    int model = 0;
    /// An id of `creaturetypedb`.
    int type = 0;

    /// From a line of npcs.csv.
    static NPCRecord FromLine(std::string_view line);
};

class NPCDatabase : public RecordList<NPCRecord> {
public:
    /// Reads the NPCs that have a display id, and sorts them by name.
    void open(const fs::path& file);

    /// Beyond the list, a record with the display id 0.
    const NPCRecord& getByIndex(std::size_t index) const;

    /// The first record for an unknown id.
    const NPCRecord& getByNPCID(int id) const { return getByIndex(positionOf(id)); }

    /// Adds an NPC that is known by its display alone, and returns its line for npcs.csv.
    std::string addDiscoveryId(int displayId, std::string_view name);
};

inline NPCDatabase npcdb;

} // namespace lumbrix
