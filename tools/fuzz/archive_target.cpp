// An archive: checked, then opened in the archive reader as one of the game's archives and as an
// update of a sound one, and every file that either lists read, as the program reads them. The
// input of "mpq" is the header and tables of an archive, the files between them staying sound;
// that of "mpq_content" is what lies between them, the header and tables staying sound. A last
// byte says of which archive.
//
// A file whose stored bytes are untouched must come back as it was written.

#include "data/mpq_archive.h"
#include "fuzz/workbench.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"

#include <fmt/core.h>

#include <set>

namespace lumbrix::fuzz {
namespace {

constexpr const char* Folder = "Archives";
constexpr const char* SoundArchive = "common.MPQ";
constexpr const char* ListFileName = "(listfile)";

constexpr std::array Versions{sample::ArchiveHeader::Version1, sample::ArchiveHeader::Version2,
                              sample::ArchiveHeader::Version3, sample::ArchiveHeader::Version4};

/// Longer than a sector of every version, so that the sector tables are read too.
const std::string Long(40000, 'l');

/// Several sectors that compress, each in its own way.
std::string Varied()
{
    std::string text;
    for (unsigned word = 1; text.size() < 20000; word = word * 1103515245 + 12345)
        text += fmt::format("{} ", word >> 20);
    return text;
}

/// The files of the sound archive, which the update's replace.
sample::Files SoundFiles()
{
    return {{"a", ToBytes("sound")}, {"long", ToBytes(Long)}};
}

/// The files of the archive under test, by their names as one of the game's archives.
const sample::Files& TestFiles()
{
    static const sample::Files files{{"a", ToBytes("plain")},
                                     {"base\\a", ToBytes("updated")},
                                     {"base\\long", ToBytes(Long)},
                                     {"base\\added", ToBytes("added")},
                                     {"base\\varied", ToBytes(Varied())}};
    return files;
}

/// The names that the sound archive is read by once the archive under test updates it.
constexpr std::array UpdatedNames{"a", "long", "added", "varied"};

/// An archive under test as written, and where it keeps each file.
struct Written {
    Bytes bytes;
    sample::ArchiveLayout layout;
    std::map<std::string, sample::StoredExtent> extents;
};

/// The archive under test in the version, written once.
const Written& ArchiveOf(sample::ArchiveHeader version)
{
    static std::map<sample::ArchiveHeader, Written> archives;
    Written& archive = archives[version];
    if (archive.bytes.empty()) {
        const fs::path path = fs::path(Folder) / "seed.MPQ";
        sample::WriteArchive(path, TestFiles(), version);
        archive.bytes = ReadFile(path).value();
        archive.layout = sample::LayoutOf(archive.bytes);
        std::vector<std::string> names{ListFileName};
        for (const auto& [name, content] : TestFiles())
            names.push_back(name);
        archive.extents = sample::StoredExtentsOf(path, names);
    }
    return archive;
}

const Written& ArchiveChosenBy(ByteView input)
{
    return ArchiveOf(Versions[input.back() % Versions.size()]);
}

/// A file read as the program reads it: its bytes, or nothing when the archive reader refused it.
std::optional<Bytes> ReadAs(const MPQArchive& archive, const std::string& name)
{
    const std::optional<ArchivedFile> file = archive.find(name);
    return file ? file->read() : std::nullopt;
}

/// The bytes that each name must be read as, or null where any outcome will do.
using Expectations = std::map<std::string, const Bytes*>;

/// Reads every file that the archive lists and every expected one; whether each could be read.
/// Throws `std::logic_error` when one is not read as it must be.
bool ReadAll(MPQArchive& archive, const Expectations& expected)
{
    std::set<std::string> names;
    for (const std::string_view name : archive.listedNames())
        names.emplace(name);
    for (const auto& [name, expectation] : expected)
        names.insert(name);
    bool whole = !archive.listedNames().empty();
    for (const std::string& name : names) {
        const std::optional<Bytes> read = ReadAs(archive, name);
        whole = read.has_value() && whole;
        const auto expectation = expected.find(name);
        if (expectation != expected.end() && expectation->second != nullptr &&
            read != *expectation->second)
            throw std::logic_error(fmt::format("{} of {} is untouched, but was not read as written",
                                               name, archive.path().string()));
    }
    return whole;
}

/// Opens the archive as one of the game's and as an update of the sound archive, and reads them.
bool OpenAndRead(const Bytes& tested, const Expectations& asGame, const Expectations& asUpdate)
{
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
        WriteFile(path, tested);
    const ScopeExit remove([&] {
        std::error_code error;
        for (const fs::path& path : paths)
            fs::remove(path, error);
    });

    MPQArchive game(paths[0], {});
    const bool readAsGame = game.ok() && ReadAll(game, asGame);

    const std::vector<fs::path> updates = UsableUpdates(std::span(&paths[1], 1));
    MPQArchive updated(sound, updates);
    const bool readUpdated = !updates.empty() && ReadAll(updated, asUpdate);
    return readAsGame && readUpdated;
}

// The header and tables.

std::vector<Bytes> TableSeeds()
{
    std::vector<Bytes> seeds;
    for (std::size_t version = 0; version < Versions.size(); ++version) {
        const Written& archive = ArchiveOf(Versions[version]);
        const auto& [bytes, layout, extents] = archive;
        Bytes& seed = seeds.emplace_back(bytes.begin(), bytes.begin() + layout.headerSize);
        seed.insert(seed.end(), bytes.begin() + layout.tablesStart, bytes.end());
        seed.push_back(static_cast<std::uint8_t>(version));
    }
    return seeds;
}

/// The files of the archive between the input's header and tables.
Bytes AssembleTables(ByteView input)
{
    const auto& [sound, layout, extents] = ArchiveChosenBy(input);
    const ByteView parts = input.first(input.size() - 1);
    const std::size_t header = std::min(layout.headerSize, parts.size());
    Bytes archive(parts.begin(), parts.begin() + header);
    archive.insert(archive.end(), sound.begin() + layout.headerSize,
                   sound.begin() + layout.tablesStart);
    archive.insert(archive.end(), parts.begin() + header, parts.end());
    return archive;
}

bool RunTables(ByteView input)
{
    if (input.empty())
        return false;
    // Damaged tables may give any name any entry, so only the reading itself is held.
    Expectations updated;
    for (const char* name : UpdatedNames)
        updated[name] = nullptr;
    return OpenAndRead(AssembleTables(input), {}, updated);
}

// What lies inside the files.

std::vector<Bytes> ContentSeeds()
{
    std::vector<Bytes> seeds;
    for (std::size_t version = 0; version < Versions.size(); ++version) {
        const auto& [bytes, layout, extents] = ArchiveOf(Versions[version]);
        Bytes& seed = seeds.emplace_back(bytes.begin() + layout.headerSize,
                                         bytes.begin() + layout.tablesStart);
        seed.push_back(static_cast<std::uint8_t>(version));
    }
    return seeds;
}

/// The input between the archive's header and tables, cut or filled with zeros to their room, so
/// that every entry keeps its place.
Bytes AssembleContent(const Written& written, ByteView content)
{
    const auto& [sound, layout, extents] = written;
    Bytes archive(sound.begin(), sound.begin() + layout.headerSize);
    const std::size_t room = layout.tablesStart - layout.headerSize;
    archive.insert(archive.end(), content.begin(),
                   content.begin() + std::min(room, content.size()));
    archive.resize(layout.tablesStart);
    archive.insert(archive.end(), sound.begin() + layout.tablesStart, sound.end());
    return archive;
}

bool RunContent(ByteView input)
{
    if (input.empty())
        return false;
    const Written& written = ArchiveChosenBy(input);
    const Bytes archive = AssembleContent(written, input.first(input.size() - 1));
    const auto untouched = [&](const std::string& name) {
        const sample::StoredExtent extent = written.extents.at(name);
        return std::equal(archive.begin() + extent.position,
                          archive.begin() + extent.position + extent.size,
                          written.bytes.begin() + extent.position);
    };

    Expectations asGame, asUpdate;
    for (const auto& [name, content] : TestFiles())
        asGame[name] = untouched(name) ? &content : nullptr;
    // An update is attached with its list file; a damaged one may leave it unattached.
    for (const std::string name : UpdatedNames) {
        const std::string stored = "base\\" + name;
        asUpdate[name] = untouched(stored) && untouched(ListFileName) ? asGame.at(stored) : nullptr;
    }
    return OpenAndRead(archive, asGame, asUpdate);
}

} // namespace

const Target ArchiveTarget{"mpq", Format::Records, TableSeeds, RunTables};
const Target ArchiveContentTarget{"mpq_content", Format::Records, ContentSeeds, RunContent};

} // namespace lumbrix::fuzz
