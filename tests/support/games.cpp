/*
 * Opens games for tests from a scratch folder or the shared sample folder, and resets the
 * program's global paths and database afterwards.
 */
#include "support/games.h"

#include "data/database.h"
#include "data/settings.h"

namespace lumbrix::test {

OpenedGame::~OpenedGame()
{
    // Runs before the members go, so the database closes while the archives are still open; these
    // in turn close before their folder is removed.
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
    archives = sample::OpenGame(folder.path());
}

SampleGame::SampleGame(int contentVersion)
{
    CopySampleLists(folder.path(), contentVersion);
    // The archives are read from the shared folder; only the lists are copied.
    archives = sample::OpenGame(SampleGameFolder(contentVersion));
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

void LinkShaders(const fs::path& workingFolder)
{
    fs::create_directory_symlink(SHADER_FOLDER, workingFolder / "shaders");
}

} // namespace lumbrix::test
