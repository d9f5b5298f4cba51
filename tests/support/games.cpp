#include "support/games.h"

#include "data/database.h"
#include "data/discovery.h"
#include "data/settings.h"

namespace lumbrix::test {

void OpenedGame::open(const fs::path& dataFolder)
{
    gamePath = dataFolder;
    archivePaths.clear();
    DiscoverArchives({});
    archives = OpenArchives();
    if (CheckContentVersion().error || !InitDatabase())
        throw std::runtime_error("the game in " + dataFolder.string() + " does not open");
}

OpenedGame::~OpenedGame()
{
    CloseDatabase();
    archivePaths.clear();
    gamePath.clear();
}

TinyGame::TinyGame(const sample::Files& files)
    : TinyGame([&](sample::Game& game) { game.addFiles(files); })
{
}

TinyGame::TinyGame(const sample::Game::Content& addContent, int contentVersion)
{
    sample::Game::Write(folder.path(), contentVersion, addContent);
    open(folder / "Data");
}

SampleGame::SampleGame(int contentVersion)
{
    CopySampleLists(folder.path(), contentVersion);
    open(SampleGameFolder(contentVersion) / "Data");
}

fs::path SampleGameFolder(int contentVersion)
{
    return fs::path(SAMPLE_GAMES) / std::to_string(contentVersion);
}

void CopySampleLists(const fs::path& workingFolder, int contentVersion)
{
    for (const char* name : {"enUS", "ridable.csv"})
        fs::copy(SampleGameFolder(contentVersion) / name, workingFolder / name,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace lumbrix::test
