// An archive: checked, then opened in the archive reader as one of the game's archives and as an
// update of a sound one, and every file that either lists read. The input is the header and tables
// of an archive, the files between them staying sound; a last byte says of which version.

#include "data/mpq_archive.h"
#include "fuzz/workbench.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"

#include <fmt/core.h>

namespace lumbrix::fuzz {
namespace {

constexpr const char* Folder = "Archives";
constexpr const char* SoundArchive = "common.MPQ";

constexpr std::array Versions{sample::ArchiveHeader::Version1, sample::ArchiveHeader::Version2,
                              sample::ArchiveHeader::Version3, sample::ArchiveHeader::Version4};

/// Longer than a sector of every version, so that the sector tables are read too.
const std::string Long(40000, 'l');

/// The files of the sound archive, which the update's replace.
sample::Files SoundFiles()
{
    return {{"a", ToBytes("sound")}, {"long", ToBytes(Long)}};
}

/// A sound archive of the version, written once.
const Bytes& SoundArchiveOf(sample::ArchiveHeader version)
{
    static std::map<sample::ArchiveHeader, Bytes> archives;
    Bytes& archive = archives[version];
    if (archive.empty()) {
        const fs::path path = fs::path(Folder) / "seed.MPQ";
        sample::WriteArchive(path,
                             {{"a", ToBytes("plain")},
                              {"base\\a", ToBytes("updated")},
                              {"base\\long", ToBytes(Long)},
                              {"base\\added", ToBytes("added")}},
                             version);
        archive = ReadFile(path).value();
    }
    return archive;
}

std::vector<Bytes> Seeds()
{
    std::vector<Bytes> seeds;
    for (std::size_t version = 0; version < Versions.size(); ++version) {
        const Bytes& archive = SoundArchiveOf(Versions[version]);
        const sample::ArchiveLayout layout = sample::LayoutOf(archive);
        Bytes& seed = seeds.emplace_back(archive.begin(), archive.begin() + layout.headerSize);
        seed.insert(seed.end(), archive.begin() + layout.tablesStart, archive.end());
        seed.push_back(static_cast<std::uint8_t>(version));
    }
    return seeds;
}

/// The files of a sound archive between the input's header and tables.
Bytes Assemble(ByteView input)
{
    const Bytes& sound = SoundArchiveOf(Versions[input.back() % Versions.size()]);
    const sample::ArchiveLayout layout = sample::LayoutOf(sound);
    const ByteView parts = input.first(input.size() - 1);
    const std::size_t header = std::min(layout.headerSize, parts.size());
    Bytes archive(parts.begin(), parts.begin() + header);
    archive.insert(archive.end(), sound.begin() + layout.headerSize,
                   sound.begin() + layout.tablesStart);
    archive.insert(archive.end(), parts.begin() + header, parts.end());
    return archive;
}

bool ReadsWhole(const MPQArchive& archive, const std::string& name)
{
    const std::optional<ArchivedFile> file = archive.find(name);
    return file && file->read();
}

/// Reads every file that the archive lists; whether each could be read.
bool ReadListed(MPQArchive& archive)
{
    bool whole = !archive.listedNames().empty();
    for (const std::string_view name : archive.listedNames())
        whole = ReadsWhole(archive, std::string(name)) && whole;
    return whole;
}

bool Run(ByteView input)
{
    if (input.empty())
        return false;
    const fs::path folder = MakeDirectories(Folder, {});
    const fs::path sound = folder / SoundArchive;
    if (!IsFile(sound))
        sample::WriteArchive(sound, SoundFiles());
    // An archive that ended a reader is not opened again in the same run, so each input is a new
    // one.
    static int run = 0;
    ++run;
    const std::array paths{folder / fmt::format("patch-{}.MPQ", run),
                           folder / fmt::format("korvessa-update-{}.MPQ", run)};
    for (const fs::path& path : paths)
        WriteFile(path, Assemble(input));
    const ScopeExit remove([&] {
        std::error_code error;
        for (const fs::path& path : paths)
            fs::remove(path, error);
    });

    MPQArchive asGame(paths[0], {});
    const bool readAsGame = asGame.ok() && ReadListed(asGame);

    const std::vector<fs::path> updates = UsableUpdates(std::span(&paths[1], 1));
    MPQArchive updated(sound, updates);
    bool readUpdated = !updates.empty() && ReadListed(updated);
    for (const char* name : {"a", "long", "added"})
        readUpdated = ReadsWhole(updated, name) && readUpdated;
    return readAsGame && readUpdated;
}

} // namespace

const Target ArchiveTarget{"mpq", Format::Records, Seeds, Run};

} // namespace lumbrix::fuzz
