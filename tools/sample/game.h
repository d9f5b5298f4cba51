#pragma once

#include "data/content_version.h"
#include "data/game_start.h"
#include "data/tables.h"
#include "sample/archive_writer.h"
#include "sample/table_builder.h"

#include <functional>

namespace lumbrix::sample {

/// `Patch` outranks `Base`, which outranks `Locale`. A file in `Update` replaces the one of that
/// name in any of them, but is not listed by itself.
enum class Archive { Base, Patch, Locale, Update };

/// A game in the making. It has a content version and every table from the start.
class Game {
public:
    using Content = std::function<void(Game&)>;

    /// Writes what `addContent` adds: the archives in `folder`/Data, and the lists where the
    /// program looks for them when `folder` is its working folder. While `addContent` runs,
    /// `TOCVersion` is `contentVersion`, so the tables name the right columns. Throws `FileError`.
    static void Write(const fs::path& folder, int contentVersion, const Content& addContent,
                      ArchiveHeader header = ArchiveHeader::Version2);

    void addFile(const std::string& name, Bytes content, Archive archive = Archive::Base);
    void addFiles(const Files& files, Archive archive = Archive::Base);

    /// `addRow(animdb, {{AnimationDataDB::ID, 0}, {AnimationDataDB::Name, "Stand"}})`
    void addRow(const DBCFile& table, Row row);

    /// Lists an item; it also needs its rows in `itemdb` and `itemdisplaydb`.
    void addItem(int id, int quality, std::string_view name);
    void addNpc(int id, int displayId, int creatureType, std::string_view name);
    void addRidable(std::string_view model);

private:
    Game() = default;

    void addTables();
    void writeTo(const fs::path& folder, ArchiveHeader header) const;

    std::map<Archive, Files> archives;
    /// By the table's file name.
    std::map<std::string, std::vector<Row>> rows;
    std::string itemLines;
    std::string npcLines;
    std::string ridableLines;
};

/// Finds and opens the archives and tables of a game written to `folder`, as the program does at
/// its start; the lists come from the working folder. Throws when the game does not open.
[[nodiscard]] ArchiveSet OpenGame(const fs::path& folder);

} // namespace lumbrix::sample
