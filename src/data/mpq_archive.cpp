/*
 * Opens the game's archives through the shared `ArchiveReader`, attaches updates to them and finds
 * and reads the files inside. An archive is known to the reader by a number, and a search passes
 * the numbers of several archives at once. Construction checks the header, opens the archive and
 * then patches it; only `enlist` makes it visible to searches over `openArchives`. Content read
 * ahead waits in the archive until an `ArchivedFile` of the same name takes it.
 */
#include "data/mpq_archive.h"

#include "data/archive_header.h"
#include "data/archive_reader.h"
#include "data/listed_names.h"
#include "data/locales.h"
#include "data/settings.h"
#include "platform/log.h"
#include "platform/text.h"

#include <StormLib.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace lumbrix {
namespace {

void LogOpenError(const fs::path& path, unsigned error)
{
    Log("Error opening archive {}, error #: 0x{:X}", path.string(), error);
}

bool IsUpdateArchive(const fs::path& path)
{
    return path.filename().string().starts_with(UpdateArchivePrefix);
}

/// The game's own cache holds files to which the updates have been applied already.
bool IsCachedPatch(const fs::path& path)
{
    return ContainsNoCase(path.parent_path().string(), "cache") &&
           StartsWithNoCase(path.filename().string(), "patch");
}

/// Whether the archive reader may be given the archive. Its header is read here first, without
/// waiting: a damaged one would only end a reader, and a FIFO keep it waiting till its deadline.
bool HasSoundHeader(const fs::path& path)
{
    Log("Opening {}", path.string());
    const HeaderVerdict header = InspectArchiveHeader(path);
    if (header.kind == HeaderKind::Unreadable)
        LogOpenError(path, header.error);
    else if (header.kind == HeaderKind::Damaged)
        LogOpenError(path, ERROR_FILE_CORRUPT);
    // Only the two verdicts above are logged as errors, but whatever is not `Sound` is refused.
    return header.kind == HeaderKind::Sound;
}

std::uint32_t NewNumber()
{
    // Atomic, because archives may be constructed on several threads and must not share a number.
    // The first number is 1.
    static std::atomic<std::uint32_t> last = 0;
    return ++last;
}

} // namespace

ArchivedFile::ArchivedFile(const MPQArchive& archive, std::string name, std::size_t size)
    : source(&archive), name(std::move(name)), length(size)
{
}

std::optional<Bytes> ArchivedFile::read() const
{
    // The content is moved out and its entry erased, so a second read of the name goes to the
    // archive reader.
    if (const auto early = source->readAheads.find(name); early != source->readAheads.end()) {
        Bytes content = std::move(early->second);
        source->readAheads.erase(early);
        return content;
    }
    return ArchiveReader::instance().read(source->id, name);
}

std::optional<ArchivedFile> FindFile(std::span<const MPQArchive* const> archives,
                                     const std::string& name)
{
    // The numbers keep the order of `archives`, so the index that comes back selects the matching
    // archive below.
    std::vector<std::uint32_t> numbers;
    numbers.reserve(archives.size());
    for (const MPQArchive* archive : archives)
        numbers.push_back(archive->number());
    const std::optional<ArchiveReader::Location> found =
        ArchiveReader::instance().find(name, numbers);
    if (!found)
        return std::nullopt;
    return ArchivedFile(*archives[found->index], name, found->size);
}

std::vector<fs::path> UsableUpdates(std::span<const fs::path> paths)
{
    std::vector<fs::path> updates;
    // Walks the paths backwards, as they come with the highest priority first and patches go on
    // from the oldest. The name is tested before the header, so ordinary archives are neither
    // inspected nor logged here.
    std::copy_if(
        paths.rbegin(), paths.rend(), std::back_inserter(updates),
        [](const fs::path& path) { return IsUpdateArchive(path) && HasSoundHeader(path); });
    return updates;
}

MPQArchive::MPQArchive(fs::path path, std::span<const fs::path> updates)
    : location(std::move(path)), id(NewNumber())
{
    // An update archive or one with a bad header never reaches the reader; `isOpen` stays false
    // and the other methods treat the archive as closed.
    if (IsUpdateArchive(location) || !HasSoundHeader(location))
        return;
    if (const unsigned error = ArchiveReader::instance().open(id, location); error != 0) {
        LogOpenError(location, error);
        return;
    }
    isOpen = true;
    // Updates are already contained in a cached patch, so attaching them would apply them again.
    if (!IsCachedPatch(location)) {
        for (const fs::path& update : updates)
            attach(update);
    }
}

void MPQArchive::enlist()
{
    // An archive that failed to open or is already listed is left out, so repeated calls add no
    // duplicate.
    if (ok() && std::ranges::count(openArchives, this) == 0)
        openArchives.push_back(this);
}

void MPQArchive::attach(const fs::path& update)
{
    // Each update is attached under two prefixes, the common one and the language's; an undecided
    // language counts as enUS. The first failure gives up this update only, and the constructor
    // goes on with the next.
    for (const char* prefix : {"base", LocaleCode(languageID)}) {
        if (const unsigned error = ArchiveReader::instance().attach(id, update, prefix);
            error != 0) {
            LogOpenError(update, error);
            return;
        }
        Log("Appending {} patch {} on {}", prefix, update.string(), location.string());
    }
}

void MPQArchive::close()
{
    // Lets the destructor follow an explicit `close` without closing the number twice.
    if (!ok())
        return;
    ArchiveReader::instance().close(id);
    isOpen = false;
    readAheads.clear();
    // Leaves no pointer in the list to an archive that is about to be destroyed.
    std::erase(openArchives, this);
}

std::optional<ArchivedFile> MPQArchive::find(const std::string& name) const
{
    if (!ok())
        return std::nullopt;
    const MPQArchive* self = this;
    return FindFile(std::span(&self, 1), name);
}

const std::vector<std::string_view>& MPQArchive::listedNames()
{
    // The result is kept even when it is empty, so a closed archive or a failed read is not tried
    // again. The text stays in a member because the names are views, which own no characters.
    if (!names) {
        if (ok())
            listFile = ArchiveReader::instance().listFile(id).value_or(Bytes());
        names = ParseListFile(AsText(listFile), location);
    }
    return *names;
}

void MPQArchive::readAhead(const std::string& name) const
{
    // An empty file or one of a byte is never read.
    if (const std::optional<ArchivedFile> file = find(name); file && file->size() > 1) {
        // This read first takes what an earlier call stored under the name and then puts it back,
        // so repeating the call does not fetch the file again. After a failure nothing is stored.
        if (std::optional<Bytes> content = file->read())
            readAheads.insert_or_assign(name, std::move(*content));
    }
}

} // namespace lumbrix
