#include "bench/installation.h"

#include <fmt/core.h>

#include <array>

namespace lumbrix::bench {
namespace {

fs::path DataFolder()
{
    return ExecutableFolder() / "bench-data";
}

/// The large archive's names, as many as the real game has, each of a few bytes; the part of them
/// whose models fall to `part` of `parts`.
sample::Files ManyFiles(std::size_t part, std::size_t parts)
{
    constexpr std::array folders{"Creature", "Item\\ObjectComponents\\Weapon", "Spells",
                                 "World\\Generic\\PassiveDoodads", "World\\Highlands\\Trees"};
    constexpr std::array endings{".m2",          "00.skin",       "0060-00.anim",
                                 "SkinGrey.blp", "SkinBrown.blp", "SkinWhite.blp"};
    static_assert(LargeArchiveModels * endings.size() == LargeArchiveNames);

    sample::Files files;
    for (std::size_t model = part; model < LargeArchiveModels; model += parts) {
        for (const char* ending : endings)
            files[fmt::format("{0}\\Filler{1:05}\\Filler{1:05}{2}", folders[model % folders.size()],
                              model, ending)] = ToBytes("filler");
    }
    return files;
}

/// StormLib takes a time that grows with the square of the names to write a newer header, so
/// those names are shared out among archives of names that the game also has.
std::vector<std::string_view> LargeArchiveNamesFor(sample::ArchiveHeader header)
{
    if (header == sample::ArchiveHeader::Version2)
        return {"world.MPQ"};
    return {"world.MPQ", "sound.MPQ", "art.MPQ", "common-2.MPQ", "common-3.MPQ"};
}

} // namespace

std::vector<fs::path> LargeArchives(sample::ArchiveHeader header)
{
    // By `sample::ArchiveHeader`.
    constexpr std::array<const char*, 4> folders{"header1", "", "header3", "header4"};
    const std::vector<std::string_view> names = LargeArchiveNamesFor(header);
    std::vector<fs::path> archives;
    for (std::size_t part = 0; part < names.size(); ++part) {
        const fs::path& archive = archives.emplace_back(
            DataFolder() / folders.at(static_cast<std::size_t>(header)) / names[part]);
        if (!IsFile(archive)) {
            fmt::print(stderr, "(writing {}, a part of {} names, once)\n",
                       archive.filename().string(), LargeArchiveNames);
            sample::WriteArchive(archive, ManyFiles(part, names.size()), header);
        }
    }
    return archives;
}

fs::path Install(std::string_view name, const sample::Game::Content& addContent,
                 sample::ArchiveHeader header)
{
    const std::vector<fs::path> large = LargeArchives(header);
    fs::path folder = DataFolder() / name;
    fs::remove_all(folder);
    sample::Game::Write(folder, LatestContent, addContent, header);
    for (const fs::path& archive : large)
        fs::create_symlink(archive, folder / "Data" / archive.filename());
    fs::current_path(folder);
    return folder;
}

} // namespace lumbrix::bench
