#pragma once

// What the item and NPC lists share. A line of their files is some numbers and a name, with commas
// between them.

#include "platform/files.h"

#include <functional>
#include <unordered_map>

namespace lumbrix {

/// Added to a display id to make the id of an item or NPC that is known by its display alone.
inline constexpr int DiscoveryIdOffset = 100000;

constexpr int DiscoveryId(int displayId)
{
    return static_cast<int>(static_cast<unsigned>(displayId) + DiscoveryIdOffset);
}

/// A file that cannot be read has no lines.
void ForEachLine(const fs::path& file, const std::function<void(std::string_view)>& visit);

/// Reads the numbers that the line begins with. From the first that is missing on, the variables
/// keep their values.
void ScanNumbers(std::string_view line, std::initializer_list<int*> numbers);

/// The text after the last comma; empty when the line has no name.
std::string_view NamePart(std::string_view line);

/// "Name [id] [display id]"; empty when the line has no name.
std::string ListLabel(std::string_view line, int id, int displayId);

/// Records in list order, found by their `id`. Of several with one id the last is found.
template <class Record>
class RecordList {
public:
    const std::vector<Record>& records() const { return list; }
    bool hasID(int id) const { return idPositions.contains(id); }

    void add(Record record)
    {
        idPositions[record.id] = list.size();
        list.push_back(std::move(record));
    }

protected:
    /// 0 for an unknown id.
    std::size_t positionOf(int id) const { return hasID(id) ? idPositions.at(id) : 0; }

    void reindex()
    {
        idPositions.clear();
        for (std::size_t position = 0; position < list.size(); ++position)
            idPositions[list[position].id] = position;
    }

    std::vector<Record> list;

private:
    std::unordered_map<int, std::size_t> idPositions;
};

} // namespace lumbrix
