#include "bench/installation.h"

#include <fmt/core.h>

#include <array>

namespace lumbrix::bench {
namespace {

fs::path DataFolder()
{
    return ExecutableFolder() / "bench-data";
}

sample::Files ManyFiles()
{
    constexpr std::array folders{"Creature", "Item\\ObjectComponents\\Weapon", "Spells",
                                 "World\\Generic\\PassiveDoodads", "World\\Highlands\\Trees"};
    constexpr std::array endings{".m2",          "00.skin",       "0060-00.anim",
                                 "SkinGrey.blp", "SkinBrown.blp", "SkinWhite.blp"};
    static_assert(LargeArchiveModels * endings.size() == LargeArchiveNames);

    sample::Files files;
    for (std::size_t model = 0; model < LargeArchiveModels; ++model) {
        for (const char* ending : endings)
            files[fmt::format("{0}\\Filler{1:05}\\Filler{1:05}{2}", folders[model % folders.size()],
                              model, ending)] = ToBytes("filler");
    }
    return files;
}

} // namespace

fs::path LargeArchive(sample::ArchiveHeader header)
{
    // By `sample::ArchiveHeader`; all have the same name within the game.
    constexpr std::array<const char*, 3> folders{"", "header3", "header4"};
    fs::path archive = DataFolder() / folders.at(static_cast<std::size_t>(header)) / "world.MPQ";
    if (!IsFile(archive)) {
        fmt::print(stderr, "(writing an archive of {} names, once)\n", LargeArchiveNames);
        sample::WriteArchive(archive, ManyFiles(), header);
    }
    return archive;
}

fs::path Install(std::string_view name, const sample::Game::Content& addContent,
                 sample::ArchiveHeader header)
{
    const fs::path large = LargeArchive(header);
    fs::path folder = DataFolder() / name;
    fs::remove_all(folder);
    sample::Game::Write(folder, LatestContent, addContent, header);
    fs::create_symlink(large, folder / "Data" / large.filename());
    fs::current_path(folder);
    return folder;
}

} // namespace lumbrix::bench
