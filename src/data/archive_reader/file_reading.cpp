#include "data/archive_reader/file_reading.h"

#include <unistd.h>

#include <cstdint>

namespace lumbrix::reader {
namespace {

/// Whether the file's own entry is the archive's, rather than one of its updates'.
bool IsOwnEntry(HANDLE mpq, HANDLE file)
{
    DWORD needed = 0;
    SFileGetFileInfo(file, SFileInfoPatchChain, nullptr, 0, &needed);
    std::string chain(needed, '\0');
    DWORD nameLength = 0;
    SFileGetFileInfo(mpq, SFileMpqFileName, nullptr, 0, &nameLength);
    std::string archive(nameLength, '\0');
    return SFileGetFileInfo(file, SFileInfoPatchChain, chain.data(), needed, nullptr) &&
           SFileGetFileInfo(mpq, SFileMpqFileName, archive.data(), nameLength, nullptr) &&
           chain.substr(0, chain.find('\0')) == archive.substr(0, archive.find('\0'));
}

/// StormLib reads the offsets of a sectored file's sectors, and where the first says there are
/// more of them, reads that many bytes into room for whole offsets: a first offset that is no
/// multiple of four overruns it.
bool HasSoundSectorTable(HANDLE mpq, HANDLE file, int descriptor)
{
    DWORD flags = 0;
    ULONGLONG position = 0;
    if (!SFileGetFileInfo(file, SFileInfoFlags, &flags, sizeof(flags), nullptr) ||
        !SFileGetFileInfo(file, SFileInfoByteOffset, &position, sizeof(position), nullptr))
        return false;
    constexpr DWORD Unsectored = MPQ_FILE_SINGLE_UNIT | MPQ_FILE_ENCRYPTED | MPQ_FILE_PATCH_FILE;
    if ((flags & MPQ_FILE_COMPRESS_MASK) == 0 || (flags & Unsectored) != 0 ||
        !IsOwnEntry(mpq, file))
        return true;
    std::uint32_t first = 0;
    return pread(descriptor, &first, sizeof(first), static_cast<off_t>(position)) !=
               sizeof(first) ||
           first % sizeof(first) == 0;
}

} // namespace

FileContent ArchiveFiles::read(HANDLE file, std::size_t bound)
{
    const DWORD size = SFileGetFileSize(file, nullptr);
    if (size == SFILE_INVALID_SIZE || size > bound)
        return {.damage = "its size is beyond what can be read"};
    if (!HasSoundSectorTable(mpq, file, descriptor))
        return {.damage = "its sector table is damaged"};
    FileContent content;
    content.bytes.resize(size);
    DWORD read = 0;
    if (!SFileReadFile(file, content.bytes.data(), size, &read, nullptr) || read != size)
        return {.damage = "it does not decompress"};
    return content;
}

} // namespace lumbrix::reader
