/*
 * Collects files, table rows and list lines in memory, writes them out as a game folder, and opens
 * such a folder through the program's own globals. Game::Write sets the version, adds the fixed
 * files, runs the caller's function, turns the rows into table files and writes everything to
 * disk. Rows become files in addTables, so that step has to come after the caller's content and
 * before writeTo.
 */
#include "sample/game.h"

#include "data/database.h"
#include "data/discovery.h"
#include "data/settings.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"

#include <fmt/core.h>

namespace lumbrix::sample {
namespace {

const std::map<Archive, const char*> ArchiveNames{
    {Archive::Base, "common.MPQ"},
    {Archive::Patch, "patch.MPQ"},
    {Archive::Locale, "enUS/locale-enUS.MPQ"},
    {Archive::Update, "korvessa-update-13164.MPQ"},
};

Bytes TocFile()
{
    // Pads the title so that the version starts exactly at TocVersionOffset. The label takes 16
    // characters and the title 17, so the offset must be at least 33; an offset of 100 would pad
    // the title to 84.
    const std::string_view label = "\r\n## Interface: ";
    return ToBytes(fmt::format("{:<{}}{}{}\r\n", "# The sample game",
                               TocVersionOffset - label.size(), label, TOCVersion));
}

Bytes ComponentFile()
{
    return ToBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<componentinfo format=\"1\">\r\n"
                   "  <component name=\"korvessa-data\" version=\"13164\"/>\r\n"
                   "</componentinfo>\r\n");
}

} // namespace

void Game::Write(const fs::path& folder, int contentVersion, const Content& addContent,
                 ArchiveHeader header)
{
    // Both have to last beyond addContent: TocFile and the caller's rows depend on TOCVersion.
    const auto version = Override(TOCVersion, contentVersion);
    const auto firstLanguage = Override(localeColumnOffset, 0);

    Game game;
    game.addFile(TocFileName, TocFile(), Archive::Locale);
    game.addFile(ComponentFileName, ComponentFile(), Archive::Locale);
    addContent(game);
    game.addTables();
    game.writeTo(folder, header);
}

void Game::addFile(const std::string& name, Bytes content, Archive archive)
{
    // Adding a name twice to one archive keeps the later content.
    archives[archive][archive == Archive::Update ? "base\\" + name : name] = std::move(content);
}

void Game::addFiles(const Files& files, Archive archive)
{
    for (const auto& [name, content] : files)
        addFile(name, content, archive);
}

void Game::addRow(const DBCFile& table, Row row)
{
    rows[table.filename()].push_back(std::move(row));
}

void Game::addItem(int id, int quality, std::string_view name)
{
    itemLines += fmt::format("{},{},{}\r\n", id, quality, name);
}

void Game::addNpc(int id, int displayId, int creatureType, std::string_view name)
{
    npcLines += fmt::format("{},{},{},{}\r\n", id, displayId, creatureType, name);
}

void Game::addRidable(std::string_view model)
{
    ridableLines += fmt::format("{}\r\n", model);
}

void Game::addTables()
{
    // A table that got no rows is still written, since the lookup makes an empty list for it.
    for (const DBCFile* table : AllTables())
        addFile(table->filename(), BuildTable(*table, rows[table->filename()]), Archive::Locale);
}

void Game::writeTo(const fs::path& folder, ArchiveHeader header) const
{
    // An archive that got no file has no entry here and is not created.
    for (const auto& [archive, files] : archives)
        WriteArchive(folder / "Data" / ArchiveNames.at(archive), files, header);

    const fs::path lists = MakeDirectories(folder, "enUS");
    WriteFile(lists / "items.csv", itemLines);
    WriteFile(lists / "npcs.csv", npcLines);
    // Written last: the build takes it for the sign of a finished game.
    WriteFile(folder / "ridable.csv", ridableLines);
}

ArchiveSet OpenGame(const fs::path& folder)
{
    gamePath = folder / "Data";
    // Drops the paths of a game opened before.
    archivePaths.clear();
    DiscoverArchives({});
    ArchiveSet archives = OpenArchives();
    if (CheckContentVersion().error || !InitDatabase())
        throw std::runtime_error("the game in " + folder.string() + " does not open");
    return archives;
}

} // namespace lumbrix::sample
