#include "data/mpq_archive.h"

#include "data/archive_flags.h"
#include "data/listed_names.h"
#include "data/locales.h"
#include "data/settings.h"
#include "platform/crash_probe.h"
#include "platform/log.h"
#include "platform/text.h"

#include <StormLib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace lumbrix {
namespace {

/// StormLib copies a name behind an update's prefix into MAX_PATH bytes, without a check.
constexpr std::size_t LongestPrefix = 32;
constexpr std::size_t LongestName = MAX_PATH - LongestPrefix - 1;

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

/// An update is tried as it will be attached.
std::vector<std::string> ProbeArguments(const fs::path& path)
{
    std::vector<std::string> arguments{path.string()};
    if (IsUpdateArchive(path))
        arguments.emplace_back(ProbeAsUpdate);
    return arguments;
}

/// Whether the file's own entry is the archive's, rather than one of its updates'.
bool IsOwnEntry(HANDLE file, const fs::path& archive)
{
    DWORD needed = 0;
    SFileGetFileInfo(file, SFileInfoPatchChain, nullptr, 0, &needed);
    // The archives of the chain, each ended by a null, that of the file's own entry first.
    std::string chain(needed, '\0');
    return SFileGetFileInfo(file, SFileInfoPatchChain, chain.data(), needed, nullptr) &&
           chain.substr(0, chain.find('\0')) == archive.string();
}

/// StormLib reads the offsets of a sectored file's sectors, and where the first says there are
/// more of them, reads that many bytes into room for whole offsets: a first offset that is no
/// multiple of four overruns it. An enciphered table and an update's file are left to StormLib.
bool HasSoundSectorTable(HANDLE file, const fs::path& path, int archive)
{
    DWORD flags = 0;
    ULONGLONG position = 0;
    if (!SFileGetFileInfo(file, SFileInfoFlags, &flags, sizeof(flags), nullptr) ||
        !SFileGetFileInfo(file, SFileInfoByteOffset, &position, sizeof(position), nullptr))
        return false;
    constexpr DWORD Unsectored = MPQ_FILE_SINGLE_UNIT | MPQ_FILE_ENCRYPTED | MPQ_FILE_PATCH_FILE;
    if ((flags & MPQ_FILE_COMPRESS_MASK) == 0 || (flags & Unsectored) != 0 ||
        !IsOwnEntry(file, path))
        return true;
    // What cannot be read here, StormLib cannot read either.
    std::uint32_t first = 0;
    return pread(archive, &first, sizeof(first), static_cast<off_t>(position)) != sizeof(first) ||
           first % sizeof(first) == 0;
}

} // namespace

CrashProbe archiveProbe{ExecutableFolder() / ArchiveProbeName, std::chrono::seconds(5)};

ArchivedFile::ArchivedFile(const MPQArchive& archive, std::string name, void* stormFile)
    : source(&archive), name(std::move(name)), handle(stormFile, SFileCloseFile)
{
}

std::size_t ArchivedFile::size() const
{
    const DWORD length = SFileGetFileSize(handle.get(), nullptr);
    return length == SFILE_INVALID_SIZE ? 0 : length;
}

std::optional<Bytes> ArchivedFile::read() const
{
    if (const auto early = source->readAheads.find(name); early != source->readAheads.end()) {
        Bytes content = std::move(early->second);
        source->readAheads.erase(early);
        return content;
    }

    Bytes content;
    if (!HasSoundSectorTable(handle.get(), source->location, source->descriptor) ||
        !ReadWhole(handle.get(), content))
        return std::nullopt;
    return content;
}

ArchiveTrials::ArchiveTrials(std::span<const fs::path> paths)
{
    for (const fs::path& path : paths) {
        if (Exists(path))
            check(path);
    }
}

const HeaderVerdict& ArchiveTrials::check(const fs::path& path)
{
    const auto [place, isNew] = headers.try_emplace(path);
    if (isNew) {
        Log("Opening {}", path.string());
        place->second = InspectArchiveHeader(path);
        if (place->second.kind == HeaderKind::Newer)
            running.start(archiveProbe, ProbeArguments(path));
    }
    return place->second;
}

bool ArchiveTrials::safe(const fs::path& path)
{
    const HeaderVerdict& header = check(path);
    switch (header.kind) {
    case HeaderKind::Unreadable:
        // StormLib is never given a file that it cannot open: then it closes descriptor 0, which
        // may be another archive's.
        LogOpenError(path, header.error);
        return false;
    case HeaderKind::Damaged:
        LogOpenError(path, ERROR_FILE_CORRUPT);
        return false;
    case HeaderKind::Plain:
        return true;
    case HeaderKind::Newer:
        break;
    }
    const bool failed = running.failed(archiveProbe, ProbeArguments(path));
    if (failed)
        LogOpenError(path, ERROR_FILE_CORRUPT);
    return !failed;
}

std::vector<fs::path> UsableUpdates(std::span<const fs::path> paths, ArchiveTrials& trials)
{
    std::vector<fs::path> updates;
    std::copy_if(paths.rbegin(), paths.rend(), std::back_inserter(updates),
                 [&](const fs::path& path) { return IsUpdateArchive(path) && trials.safe(path); });
    return updates;
}

MPQArchive::MPQArchive(fs::path path, std::span<const fs::path> updates) : location(std::move(path))
{
    ArchiveTrials alone({});
    open(updates, alone);
}

MPQArchive::MPQArchive(fs::path path, std::span<const fs::path> updates, ArchiveTrials& trials)
    : location(std::move(path))
{
    open(updates, trials);
}

void MPQArchive::open(std::span<const fs::path> updates, ArchiveTrials& trials)
{
    if (IsUpdateArchive(location))
        return;

    if (!trials.safe(location))
        return;
    if (!SFileOpenArchive(location.c_str(), 0, ArchiveOpenFlags, &mpq)) {
        LogOpenError(location, GetLastError());
        return;
    }
    descriptor = ::open(location.c_str(), O_RDONLY | O_CLOEXEC);

    if (!IsCachedPatch(location)) {
        for (const fs::path& update : updates)
            attach(update);
    }
}

void MPQArchive::enlist()
{
    if (ok() && std::ranges::count(openArchives, this) == 0)
        openArchives.push_back(this);
}

void MPQArchive::attach(const fs::path& update)
{
    for (const char* prefix : {"base", LocaleCode(languageID)}) {
        if (!SFileOpenPatchArchive(mpq, update.c_str(), prefix, 0)) {
            LogOpenError(update, GetLastError());
            return;
        }
        Log("Appending {} patch {} on {}", prefix, update.string(), location.string());
    }
}

void MPQArchive::close()
{
    if (!ok())
        return;
    SFileCloseArchive(mpq);
    mpq = nullptr;
    ::close(std::exchange(descriptor, -1));
    readAheads.clear();
    std::erase(openArchives, this);
}

std::optional<ArchivedFile> MPQArchive::find(const std::string& name) const
{
    HANDLE file = nullptr;
    if (name.size() > LongestName ||
        !SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file))
        return std::nullopt;
    return ArchivedFile(*this, name, file);
}

const std::vector<std::string_view>& MPQArchive::listedNames()
{
    if (!names) {
        if (const std::optional<ArchivedFile> file = find(LISTFILE_NAME))
            listFile = file->read().value_or(Bytes());
        names = ParseListFile(AsText(listFile), location);
    }
    return *names;
}

void MPQArchive::readAhead(const std::string& name)
{
    // An empty file or one of a byte is never read.
    if (const std::optional<ArchivedFile> file = find(name); file && file->size() > 1) {
        if (std::optional<Bytes> content = file->read())
            readAheads.insert_or_assign(name, std::move(*content));
    }
}

} // namespace lumbrix
