#include "data/mpq_archive.h"

#include "data/archive_flags.h"
#include "data/locales.h"
#include "data/settings.h"
#include "platform/crash_probe.h"
#include "platform/log.h"
#include "platform/text.h"

#include <StormLib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace lumbrix {
namespace {

/// StormLib copies a name behind an update's prefix into MAX_PATH bytes, without a check.
constexpr std::size_t LongestPrefix = 32;
constexpr std::size_t LongestName = MAX_PATH - LongestPrefix - 1;

void LogOpenError(const fs::path& path, unsigned error)
{
    Log("Error opening archive {}, error #: 0x{:X}", path.string(), error);
}

/// Whether the header is of version 1 or 2 and its two tables fill the end of the file exactly.
bool HasPlainHeader(const fs::path& path)
{
    TMPQHeader header{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(&header), MPQ_HEADER_SIZE_V2);
    const std::uint64_t fileSize = file.seekg(0, std::ios::end).tellg();

    const bool isPlainVersion =
        header.wFormatVersion == MPQ_FORMAT_VERSION_1 ||
        (header.wFormatVersion == MPQ_FORMAT_VERSION_2 && header.HiBlockTablePos64 == 0 &&
         header.wHashTablePosHi == 0 && header.wBlockTablePosHi == 0);
    return header.dwID == ID_MPQ && isPlainVersion &&
           header.dwHashTablePos + header.dwHashTableSize * sizeof(TMPQHash) ==
               header.dwBlockTablePos &&
           header.dwBlockTablePos + header.dwBlockTableSize * sizeof(TMPQBlock) == fileSize;
}

/// StormLib is packaged with its assertions on, and a header that disagrees with its file can trip
/// them. Trying it out doubles the time to open an archive, so the plain ones are spared that.
bool NeedsTrial(const fs::path& path)
{
    return !HasPlainHeader(path);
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

/// Lines end in CR LF, and an empty one ends the list.
std::vector<std::string_view> ParseListFile(std::string_view text)
{
    std::vector<std::string_view> names;
    while (!text.empty() && text.front() != '\r') {
        names.push_back(text.substr(0, text.find('\r')));
        text.remove_prefix(std::min(names.back().size() + 2, text.size()));
    }
    return names;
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

    Bytes content(size());
    DWORD count = 0;
    if (!SFileReadFile(handle.get(), content.data(), content.size(), &count, nullptr) ||
        count != content.size())
        return std::nullopt;
    return content;
}

ArchiveTrials::ArchiveTrials(std::span<const fs::path> paths)
{
    for (const fs::path& path : paths) {
        if (NeedsTrial(path) && std::ifstream(path))
            running.start(archiveProbe, {path.string()});
    }
}

bool ArchiveTrials::safe(const fs::path& path)
{
    if (!NeedsTrial(path))
        return true;
    // When StormLib cannot open a file it closes descriptor 0, which may be another archive's.
    if (!std::ifstream(path)) {
        LogOpenError(path, errno);
        return false;
    }
    // Where no trial was started ahead, one runs now.
    const bool failed = running.failed(archiveProbe, {path.string()});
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

    Log("Opening {}", location.string());
    if (!trials.safe(location))
        return;
    if (!SFileOpenArchive(location.c_str(), 0, ArchiveOpenFlags, &mpq)) {
        LogOpenError(location, GetLastError());
        return;
    }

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
        SFileOpenPatchArchive(mpq, update.c_str(), prefix, 0);
        Log("Appending {} patch {} on {}", prefix, update.string(), location.string());
    }
}

void MPQArchive::close()
{
    if (!ok())
        return;
    SFileCloseArchive(mpq);
    mpq = nullptr;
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
        names = ParseListFile(AsText(listFile));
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
