#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace lumbrix {

struct FileTreeItem {
    /// Such as "Creature\Bear\bear.m2", however the archive spells it.
    std::string displayName;
    /// As the archive lists it.
    std::string fileName;
    /// 0 to 7: which patch or expansion the name comes from.
    int col = 0;

    bool operator<(const FileTreeItem& other) const { return displayName < other.displayName; }
};

using FileFilter = std::function<bool(std::string_view name)>;

/// Adds the names in the open archives that the filter accepts. Only the first call reads the
/// archives; after that the cost is the filter's, which sees every name and so should not allocate.
void ListArchiveFiles(std::set<FileTreeItem>& destination, const FileFilter& filter);

} // namespace lumbrix
