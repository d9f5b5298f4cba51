#include "data/archive_reader/file_reading.h"

#include "data/archive_reader/entry_reading.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace lumbrix::reader {
namespace {

template <class T>
std::optional<T> InfoOf(HANDLE handle, SFileInfoClass what)
{
    T value{};
    DWORD needed = 0;
    if (!SFileGetFileInfo(handle, what, &value, sizeof(value), &needed))
        return std::nullopt;
    return value;
}

/// A list of names, each ended by a zero byte, and ended itself by another.
std::vector<std::string> NamesOf(HANDLE handle, SFileInfoClass what)
{
    DWORD needed = 0;
    SFileGetFileInfo(handle, what, nullptr, 0, &needed);
    std::string names(needed, '\0');
    if (needed == 0 || !SFileGetFileInfo(handle, what, names.data(), needed, &needed))
        return {};
    std::vector<std::string> list;
    for (std::size_t start = 0; start < names.size() && names[start] != '\0';) {
        const std::size_t end = std::min(names.find('\0', start), names.size());
        list.push_back(names.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

std::optional<Entry> EntryOf(HANDLE file, std::uint64_t headerOffset)
{
    const auto position = InfoOf<ULONGLONG>(file, SFileInfoByteOffset);
    const auto storedSize = InfoOf<DWORD>(file, SFileInfoCompressedSize);
    const auto size = InfoOf<DWORD>(file, SFileInfoFileSize);
    const auto flags = InfoOf<DWORD>(file, SFileInfoFlags);
    const auto key = InfoOf<DWORD>(file, SFileInfoEncryptionKey);
    if (!position || !storedSize || !size || !flags || !key)
        return std::nullopt;
    // StormLib counts the position from the archive's header, which need not begin its file.
    return Entry{.position = headerOffset + *position,
                 .storedSize = *storedSize,
                 .size = *size,
                 .flags = *flags,
                 .key = *key};
}

/// The most that an `(attributes)` of `files` entries can hold: its header, a CRC32, a time and an
/// MD5 of each file, and a bit each.
std::size_t AttributesBound(std::size_t files)
{
    return 8 + files * (4 + 8 + 16) + (files + 7) / 8;
}

/// StormLib copies a name into room of MAX_PATH bytes; the names that reach the reader are
/// shorter.
std::string FileNameOf(HANDLE file)
{
    std::array<char, MAX_PATH + 1> name{};
    if (!SFileGetFileName(file, name.data()))
        return {};
    return std::string(name.data(), strnlen(name.data(), MAX_PATH));
}

std::optional<PatchInfo> PatchInfoOf(int descriptor, const Entry& entry)
{
    PatchInfo info{};
    static_assert(sizeof(info) == PatchInfoSize);
    if (entry.storedSize < PatchInfoSize ||
        pread(descriptor, &info, PatchInfoSize, static_cast<off_t>(entry.position)) !=
            static_cast<ssize_t>(PatchInfoSize))
        return std::nullopt;
    return info;
}

/// A file of an archive, closed with it.
struct OpenFile {
    HANDLE handle = nullptr;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { SFileCloseFile(handle); }
};

} // namespace

ArchiveFiles::ArchiveFiles(HANDLE mpq, int descriptor, const std::vector<Update>& updates)
{
    const auto add = [&](std::string path, std::vector<std::string> prefixes, HANDLE archive,
                         int file) {
        sources.push_back(
            {.path = std::move(path),
             .prefixes = std::move(prefixes),
             .mpq = archive,
             .descriptor = file,
             .headerOffset = InfoOf<ULONGLONG>(archive, SFileMpqHeaderOffset).value_or(0),
             .sectorSize = InfoOf<DWORD>(archive, SFileMpqSectorSize).value_or(0)});
    };
    const std::vector<std::string> names = NamesOf(mpq, SFileMpqFileName);
    add(names.empty() ? std::string() : names.front(), {}, mpq, descriptor);
    for (const Update& update : updates)
        add(update.path, update.prefixes, update.mpq, update.descriptor);
}

std::string ArchiveFiles::read(HANDLE file, std::size_t bound, const Pieces& take)
{
    // The size after every patch of the chain.
    const DWORD size = SFileGetFileSize(file, nullptr);
    if (size == SFILE_INVALID_SIZE)
        return "has no size";
    if (size > bound)
        return fmt::format("claims {} bytes, more than the {} that a file may have", size, bound);

    // A chain of one archive holds a file of that archive; a longer one, patches to it from the
    // updates.
    const std::vector<std::string> chain = NamesOf(file, SFileInfoPatchChain);
    if (chain.size() > 1)
        return readPatched(file, chain, size, bound, take);
    Source* source = chain.empty() ? nullptr : sourceNamed(chain.front());
    if (source == nullptr)
        return "comes from an archive that the reader was not given";
    return readChecked(*source, file, size, bound, take);
}

ArchiveFiles::Source* ArchiveFiles::sourceNamed(const std::string& path)
{
    for (Source& source : sources) {
        if (source.path == path)
            return &source;
    }
    return nullptr;
}

std::string ArchiveFiles::readChecked(Source& source, HANDLE file, std::uint32_t size,
                                      std::size_t bound, const Pieces& take)
{
    const std::optional<DWORD> index = InfoOf<DWORD>(file, SFileInfoFileIndex);
    ChecksumCheck check(index ? checksums(source, bound) : FileChecksums(), index.value_or(0));
    if (std::string damage = readOwn(source, file, size,
                                     [&](ByteView piece) {
                                         check.add(piece);
                                         take(piece);
                                     });
        !damage.empty())
        return damage;
    return std::string(check.verdict());
}

std::string ArchiveFiles::readOwn(const Source& source, HANDLE file, std::uint32_t size,
                                  const Pieces& take)
{
    const std::optional<Entry> entry = EntryOf(file, source.headerOffset);
    if (!entry)
        return "has no entry";
    if (entry->size != size)
        return "is of another size than its entry";
    return ReadEntry(source.descriptor, *entry, source.sectorSize, take);
}

/// StormLib applies the patches, which may end the reader but not the program. Every link of the
/// chain is read and checked first, so that StormLib meets only sound data, and what it makes is
/// held to the size and MD5 that the last patch promises.
std::string ArchiveFiles::readPatched(HANDLE file, const std::vector<std::string>& chain,
                                      std::uint32_t size, std::size_t bound, const Pieces& take)
{
    PatchHeader last;
    if (std::string damage = checkLinks(file, chain, bound, last); !damage.empty())
        return damage;
    if (last.sizeAfter != size)
        return "claims another size than its patches make";
    // StormLib makes the file whole.
    Bytes content(size);
    DWORD read = 0;
    if (size > 0 && (!SFileReadFile(file, content.data(), size, &read, nullptr) || read != size))
        return "does not take its patches";
    constexpr Md5 None{};
    if (last.md5After != None && Md5Of(content) != last.md5After)
        return "does not match what its patches promise";
    take(content);
    return {};
}

std::string ArchiveFiles::checkLinks(HANDLE file, const std::vector<std::string>& chain,
                                     std::size_t bound, PatchHeader& last)
{
    Source* base = sourceNamed(chain.front());
    const std::optional<DWORD> baseSize = InfoOf<DWORD>(file, SFileInfoFileSize);
    if (base == nullptr || !baseSize)
        return "comes from an archive that the reader was not given";
    if (*baseSize > bound)
        return "is patched from a file larger than a file may be";
    // Only checked: StormLib reads it again as it applies the patches.
    if (std::string damage = readChecked(*base, file, *baseSize, bound, [](ByteView) {});
        !damage.empty())
        return damage;

    const std::string name = FileNameOf(file);
    last.sizeAfter = *baseSize;
    // An update attached with several prefixes may patch the file once for each, in that order.
    std::map<const Source*, std::size_t> prefixesTaken;
    for (std::size_t link = 1; link < chain.size(); ++link) {
        Source* update = sourceNamed(chain[link]);
        if (update == nullptr)
            return "is patched by an archive that the reader was not given";
        OpenFile patch;
        for (std::size_t& next = prefixesTaken[update];
             patch.handle == nullptr && next < update->prefixes.size(); ++next)
            SFileOpenFileEx(update->mpq, (update->prefixes[next] + "\\" + name).c_str(),
                            SFILE_OPEN_FROM_MPQ, &patch.handle);
        if (patch.handle == nullptr)
            return "is patched by a file that its update does not hold";
        const std::uint32_t before = last.sizeAfter;
        if (std::string damage = readPatch(*update, patch.handle, bound, last); !damage.empty())
            return damage;
        if (last.sizeBefore != before)
            return "has a patch for a file of another size";
    }
    return {};
}

std::string ArchiveFiles::readPatch(const Source& update, HANDLE patch, std::size_t bound,
                                    PatchHeader& header)
{
    const std::optional<Entry> entry = EntryOf(patch, update.headerOffset);
    if (!entry || (entry->flags & MPQ_FILE_PATCH_FILE) == 0)
        return "is patched by an entry that is no patch";
    // StormLib takes the info of a patch in one unit for part of its data.
    if ((entry->flags & MPQ_FILE_SINGLE_UNIT) != 0)
        return "has a patch stored in one unit";
    const std::optional<PatchInfo> info = PatchInfoOf(update.descriptor, *entry);
    if (!info || info->length < PatchInfoSize || info->length > entry->storedSize)
        return "has a patch whose info does not fit its entry";
    // StormLib reads the whole of an info into room for its fields.
    if (info->length != PatchInfoSize)
        return "has a patch whose info is longer than its fields";
    if (info->dataSize > bound)
        return "has a patch larger than a file may be";
    const Entry data{.position = entry->position + info->length,
                     .storedSize = entry->storedSize - info->length,
                     .size = info->dataSize,
                     .flags = entry->flags & ~MPQ_FILE_PATCH_FILE,
                     .key = entry->key};
    const FileContent bytes = Whole(data.size, [&](const Pieces& take) {
        return ReadEntry(update.descriptor, data, update.sectorSize, take);
    });
    if (!bytes.damage.empty())
        return fmt::format("has a patch that {}", bytes.damage);
    constexpr Md5 None{};
    if (info->md5 != None && Md5Of(bytes.bytes) != info->md5)
        return "has a patch that does not match its MD5";
    return std::string(ReadPatchHeader(bytes.bytes, bound, header));
}

/// The checksums are a help for finding damage, not part of any file. An `(attributes)` that is
/// missing, damaged or cut off is taken as one that keeps nothing, so each file is still held to
/// the checks of its own entry: refusing every file over a lost table would lose a sound archive,
/// and would stop no crafted one, which can simply leave its `(attributes)` out.
const FileChecksums& ArchiveFiles::checksums(Source& source, std::size_t bound)
{
    if (source.kept)
        return *source.kept;
    source.kept.emplace();
    OpenFile file;
    if (!SFileOpenFileEx(source.mpq, ATTRIBUTES_NAME, SFILE_OPEN_FROM_MPQ, &file.handle))
        return *source.kept;
    const auto files = InfoOf<DWORD>(source.mpq, SFileMpqFileTableSize).value_or(0);
    const std::optional<DWORD> size = InfoOf<DWORD>(file.handle, SFileInfoFileSize);
    const std::vector<std::string> chain = NamesOf(file.handle, SFileInfoPatchChain);
    if (size && *size <= std::min(AttributesBound(files), bound) && chain.size() == 1 &&
        chain.front() == source.path) {
        const FileContent content = Whole(
            *size, [&](const Pieces& take) { return readOwn(source, file.handle, *size, take); });
        if (content.damage.empty())
            *source.kept = ParseAttributes(content.bytes);
    }
    return *source.kept;
}

} // namespace lumbrix::reader
