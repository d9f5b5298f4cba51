#include "data/archive_reader/file_reading.h"

#include "data/archive_reader/entry_reading.h"

#include <fmt/core.h>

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

} // namespace

ArchiveFiles::ArchiveFiles(HANDLE mpq, int descriptor)
    : mpq(mpq), descriptor(descriptor),
      headerOffset(InfoOf<ULONGLONG>(mpq, SFileMpqHeaderOffset).value_or(0)),
      sectorSize(InfoOf<DWORD>(mpq, SFileMpqSectorSize).value_or(0))
{
    const std::vector<std::string> names = NamesOf(mpq, SFileMpqFileName);
    if (!names.empty())
        name = names.front();
}

FileContent ArchiveFiles::read(HANDLE file, std::size_t bound)
{
    const std::optional<DWORD> size = InfoOf<DWORD>(file, SFileInfoFileSize);
    if (!size)
        return {.damage = "has no size"};
    if (*size > bound)
        return {.damage = fmt::format("claims {} bytes, more than the {} that a file may have",
                                      *size, bound)};

    // A chain of this archive alone holds the archive's own entry; the file of any other comes
    // from the updates.
    const std::vector<std::string> chain = NamesOf(file, SFileInfoPatchChain);
    if (chain.size() != 1 || chain.front() != name) {
        FileContent content{.bytes = Bytes(*size)};
        DWORD read = 0;
        if (*size > 0 &&
            (!SFileReadFile(file, content.bytes.data(), *size, &read, nullptr) || read != *size))
            return {.damage = "does not read through its updates"};
        return content;
    }

    FileContent content = readOwn(file, *size);
    if (!content.damage.empty())
        return content;
    const std::optional<DWORD> index = InfoOf<DWORD>(file, SFileInfoFileIndex);
    if (const std::string_view damage =
            index ? checksums().check(*index, content.bytes) : std::string_view();
        !damage.empty())
        return {.damage = std::string(damage)};
    return content;
}

FileContent ArchiveFiles::readOwn(HANDLE file, std::uint32_t size)
{
    const std::optional<Entry> entry = EntryOf(file, headerOffset);
    if (!entry)
        return {.damage = "has no entry"};
    FileContent content{.bytes = Bytes(size)};
    content.damage = ReadEntry(descriptor, *entry, sectorSize, content.bytes);
    if (!content.damage.empty())
        content.bytes = Bytes();
    return content;
}

/// The checksums are a help for finding damage, not part of any file. An `(attributes)` that is
/// missing, damaged or cut off is taken as one that keeps nothing, so each file is still held to
/// the checks of its own entry: refusing every file over a lost table would lose a sound archive,
/// and would stop no crafted one, which can simply leave its `(attributes)` out.
const FileChecksums& ArchiveFiles::checksums()
{
    if (kept)
        return *kept;
    kept.emplace();
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(mpq, ATTRIBUTES_NAME, SFILE_OPEN_FROM_MPQ, &file))
        return *kept;
    const auto files = InfoOf<DWORD>(mpq, SFileMpqFileTableSize).value_or(0);
    const std::optional<DWORD> size = InfoOf<DWORD>(file, SFileInfoFileSize);
    const std::vector<std::string> chain = NamesOf(file, SFileInfoPatchChain);
    if (size && *size <= AttributesBound(files) && chain.size() == 1 && chain.front() == name) {
        const FileContent content = readOwn(file, *size);
        if (content.damage.empty())
            *kept = ParseAttributes(content.bytes);
    }
    SFileCloseFile(file);
    return *kept;
}

} // namespace lumbrix::reader
