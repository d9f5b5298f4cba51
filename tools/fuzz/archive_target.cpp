// An archive: checked, then opened in the archive reader as one of the game's archives and as an
// update of a sound one, and every file that either lists read, as the program reads them. The
// input of "mpq" is the header and tables of an archive, the files between them staying sound;
// that of "mpq_content" is what lies between them, the header and tables staying sound. A last
// byte says of which archive.
//
// A file whose stored bytes are untouched must come back as it was written; a damaged one whose
// archive keeps a checksum of it, as it was written or not at all.

#include "data/mpq_archive.h"
#include "fuzz/workbench.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "sample/patch_writer.h"

#include <StormLib.h>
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

/// The files of the archive under test, by their names as one of the game's archives. The
/// findings of the header and tables stand between these very files.
const sample::Files& TestFiles()
{
    static const sample::Files files{{"a", ToBytes("plain")},
                                     {"base\\a", ToBytes("updated")},
                                     {"base\\long", ToBytes(Long)},
                                     {"base\\added", ToBytes("added")}};
    return files;
}

/// The names that the sound archive is read by once the archive under test updates it.
constexpr std::array UpdatedNames{"a", "long", "added"};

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

/// What a name may be read as; null where any outcome will do.
struct Expected {
    /// The bytes that it must be read as.
    const Bytes* exactly = nullptr;
    /// The bytes that it must be read as, if it is read at all.
    const Bytes* orNothing = nullptr;
};
using Expectations = std::map<std::string, Expected>;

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
        if (expectation == expected.end())
            continue;
        const auto& [exactly, orNothing] = expectation->second;
        if (exactly != nullptr && read != *exactly)
            throw std::logic_error(fmt::format("{} of {} is untouched, but was not read as written",
                                               name, archive.path().string()));
        if (orNothing != nullptr && read && *read != *orNothing)
            throw std::logic_error(fmt::format("{} of {} was read as bytes that it never held",
                                               name, archive.path().string()));
    }
    return whole;
}

/// Opens the archive as one of the game's and as an update of the sound archive, and reads them.
/// Whether they were read whole; an update of patches only as an update, since the patches alone
/// are no files.
bool OpenAndRead(const Bytes& tested, const Expectations& asGame, const Expectations& asUpdate,
                 bool onlyAsUpdate = false)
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
    return (readAsGame || onlyAsUpdate) && readUpdated;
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
        updated[name] = {};
    return OpenAndRead(AssembleTables(input), {}, updated);
}

// What lies inside the files.

/// Each way of storing a file, in archives small enough for an input: each file of several
/// sectors, and of one. The last archive is signed too, so that its `(signature)` lies among its
/// files.
using Kinds = std::vector<std::pair<const char*, sample::FileOptions>>;
struct ArchiveKind {
    Kinds kinds;
    bool signature = false;
};
const std::array<ArchiveKind, 5> KindsOfArchive{{
    {Kinds{{"zlib", {}},
           {"stored", {.compression = 0}},
           {"bzip2", {.compression = MPQ_COMPRESSION_BZIP2}},
           {"pkware", {.compression = MPQ_COMPRESSION_PKWARE}}}},
    {Kinds{{"sparse", {.compression = MPQ_COMPRESSION_SPARSE}},
           {"sparse zlib", {.compression = MPQ_COMPRESSION_SPARSE | MPQ_COMPRESSION_ZLIB}},
           {"sparse bzip2", {.compression = MPQ_COMPRESSION_SPARSE | MPQ_COMPRESSION_BZIP2}},
           {"imploded", {.imploded = true}}}},
    {Kinds{{"enciphered", {.enciphered = true}},
           {"placed", {.enciphered = true, .fixKey = true}},
           {"stored enciphered", {.compression = 0, .enciphered = true}},
           {"checksummed", {.sectorChecksums = true}}}},
    {Kinds{{"enciphered checksummed",
            {.compression = MPQ_COMPRESSION_BZIP2, .enciphered = true, .sectorChecksums = true}},
           {"unit", {.singleUnit = true}},
           {"stored unit", {.compression = 0, .singleUnit = true}},
           {"imploded unit", {.imploded = true, .singleUnit = true}},
           {"enciphered unit", {.singleUnit = true, .enciphered = true, .fixKey = true}}}},
    {Kinds{{"signed", {}}}, true},
}};

/// An archive of files of several kinds, or of patches, and what each name holds.
struct ContentArchive {
    Written written;
    /// By the names of the archive as one of the game's.
    sample::Files asGame;
    /// By the names of the sound archive that it updates, where it patches them.
    sample::Files asUpdate;
    /// The names that a checksum keeps: those of `(attributes)`, or of its sectors.
    std::set<std::string> checksummed;
};

Written WrittenAt(const fs::path& path, const std::vector<std::string>& stored)
{
    Written written;
    written.bytes = ReadFile(path).value();
    written.layout = sample::LayoutOf(written.bytes);
    written.extents = sample::StoredExtentsOf(path, stored);
    return written;
}

/// The archives of the kinds, and an update of patches.
const std::vector<ContentArchive>& ContentArchives()
{
    static std::vector<ContentArchive> archives;
    if (!archives.empty())
        return archives;
    const fs::path path = fs::path(Folder) / "seed.MPQ";
    const Bytes several = ToBytes(Varied().substr(0, 6000)),
                one = ToBytes(Varied().substr(0, 4096));
    for (const auto& [kinds, signature] : KindsOfArchive) {
        ContentArchive& archive = archives.emplace_back();
        sample::ArchiveOptions options{.attributes = MPQ_ATTRIBUTE_CRC32 | MPQ_ATTRIBUTE_MD5,
                                       .signature = signature};
        std::vector<std::string> stored{ListFileName, ATTRIBUTES_NAME};
        // The program never reads it, but reads the files beside it.
        if (signature)
            stored.emplace_back(SIGNATURE_NAME);
        for (const auto& [kind, fileOptions] : kinds) {
            for (const auto& [name, content] :
                 {std::pair{fmt::format("{}\\Several.m2", kind), &several},
                  std::pair{fmt::format("{}\\One.blp", kind), &one}}) {
                archive.asGame[name] = *content;
                options.files[name] = fileOptions;
                archive.checksummed.insert(name);
                stored.push_back(name);
            }
        }
        sample::WriteArchive(path, archive.asGame, options);
        archive.written = WrittenAt(path, stored);
    }

    // Patches of the sound archive's files, each promising what it makes.
    ContentArchive& update = archives.emplace_back();
    const sample::Files sound = SoundFiles();
    update.asUpdate = {{"a", ToBytes("patched")}, {"long", sound.at("long")}};
    sample::WriteUpdate(
        path, {{"base\\a", {sample::DifferencePatch(sound.at("a"), update.asUpdate.at("a")), 7}},
               {"base\\long",
                {sample::CopyPatch(sound.at("long")), static_cast<std::uint32_t>(Long.size())}}});
    update.written = WrittenAt(path, {ListFileName, "base\\a", "base\\long"});
    for (const auto& [name, content] : update.asUpdate)
        update.checksummed.insert(name);
    return archives;
}

/// The plain archives of each version first, then those of the kinds.
std::size_t ContentArchiveCount()
{
    return Versions.size() + ContentArchives().size();
}

std::vector<Bytes> ContentSeeds()
{
    std::vector<Bytes> seeds;
    for (std::size_t index = 0; index < ContentArchiveCount(); ++index) {
        const Written& written = index < Versions.size()
                                     ? ArchiveOf(Versions[index])
                                     : ContentArchives()[index - Versions.size()].written;
        const auto& [bytes, layout, extents] = written;
        Bytes& seed = seeds.emplace_back(bytes.begin() + layout.headerSize,
                                         bytes.begin() + layout.tablesStart);
        seed.push_back(static_cast<std::uint8_t>(index));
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

/// Whether the stored bytes of the name are as they were written.
bool Untouched(const Written& written, const Bytes& archive, const std::string& name)
{
    const sample::StoredExtent extent = written.extents.at(name);
    return std::equal(archive.begin() + extent.position,
                      archive.begin() + extent.position + extent.size,
                      written.bytes.begin() + extent.position);
}

bool RunContent(ByteView input)
{
    if (input.empty())
        return false;
    const std::size_t index = input.back() % ContentArchiveCount();
    const ByteView content = input.first(input.size() - 1);
    Expectations asGame, asUpdate;
    if (index < Versions.size()) {
        const Written& written = ArchiveOf(Versions[index]);
        const Bytes archive = AssembleContent(written, content);
        for (const auto& [name, bytes] : TestFiles())
            asGame[name] = {Untouched(written, archive, name) ? &bytes : nullptr};
        // An update is attached with its list file; a damaged one may leave it unattached.
        for (const std::string name : UpdatedNames) {
            const std::string stored = "base\\" + name;
            asUpdate[name].exactly =
                Untouched(written, archive, stored) && Untouched(written, archive, ListFileName)
                    ? asGame.at(stored).exactly
                    : nullptr;
        }
        return OpenAndRead(archive, asGame, asUpdate);
    }

    const ContentArchive& kinds = ContentArchives()[index - Versions.size()];
    const Bytes archive = AssembleContent(kinds.written, content);
    // A damaged (attributes) may keep checksums that a sound file fails, or none, and a damaged
    // list file may leave an update unattached.
    const bool kept = !kinds.written.extents.contains(ATTRIBUTES_NAME) ||
                      Untouched(kinds.written, archive, ATTRIBUTES_NAME);
    for (const auto& [name, bytes] : kinds.asGame) {
        Expected& expected = asGame[name];
        expected.exactly = kept && Untouched(kinds.written, archive, name) ? &bytes : nullptr;
        expected.orNothing = kept && kinds.checksummed.contains(name) ? &bytes : nullptr;
    }
    const bool attached = Untouched(kinds.written, archive, ListFileName);
    for (const auto& [name, bytes] : kinds.asUpdate) {
        Expected& expected = asUpdate[name];
        expected.exactly =
            attached && Untouched(kinds.written, archive, "base\\" + name) ? &bytes : nullptr;
        expected.orNothing = attached ? &bytes : nullptr;
    }
    return OpenAndRead(archive, asGame, asUpdate, !kinds.asUpdate.empty());
}

} // namespace

const Target ArchiveTarget{"mpq", Format::Records, TableSeeds, RunTables};
const Target ArchiveContentTarget{"mpq_content", Format::Records, ContentSeeds, RunContent};

} // namespace lumbrix::fuzz
