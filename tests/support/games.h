#pragma once

// Games for tests: real archives, found and opened as the program does it. Each fixture works in a
// scratch folder of its own and closes everything again.

#include "sample/game.h"
#include "support/disk.h"

namespace lumbrix::test {

class OpenedGame {
public:
    OpenedGame(const OpenedGame&) = delete;
    OpenedGame& operator=(const OpenedGame&) = delete;

    /// The working folder, which holds the lists.
    ScratchFolder folder;

protected:
    OpenedGame() = default;
    ~OpenedGame();

    ArchiveSet archives;
};

/// A game of a few files and rows; all other tables are open and empty.
class TinyGame : public OpenedGame {
public:
    /// `TinyGame game({{"Creature\\Cube.m2", bytes}});`
    explicit TinyGame(const sample::Files& files = {});
    TinyGame(std::initializer_list<sample::Files::value_type> files)
        : TinyGame(sample::Files(files))
    {
    }

    /// `TinyGame game([](sample::Game& game) { game.addRow(...); });`
    explicit TinyGame(const sample::Game::Content& addContent, int contentVersion = LatestContent);
};

/// The whole sample game, which the build writes for the content versions 30300 and 40000.
class SampleGame : public OpenedGame {
public:
    explicit SampleGame(int contentVersion = LatestContent);
};

/// Where the build has put it. All tests share that folder, so none may write there.
fs::path SampleGameFolder(int contentVersion = LatestContent);

/// Puts the sample's item, NPC and mount lists into a working folder.
void CopySampleLists(const fs::path& workingFolder, int contentVersion = LatestContent);

/// Lets a working folder reach the program's shader files.
void LinkShaders(const fs::path& workingFolder);

} // namespace lumbrix::test
