#pragma once

// What the program and its archive probe do alike with StormLib, so that a trial does what the
// program will do.

#include <StormLib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumbrix {

/// Files are found by the hash of their name, so StormLib need not parse the list of names, which
/// would take it ten times as long as all the rest.
inline constexpr DWORD ArchiveOpenFlags =
    MPQ_OPEN_READ_ONLY | MPQ_OPEN_NO_LISTFILE | MPQ_OPEN_NO_ATTRIBUTES;

/// How `SFileOpenPatchArchive` opens an update, whatever it is given: it reads the list file too.
inline constexpr DWORD UpdateOpenFlags = MPQ_OPEN_READ_ONLY | MPQ_OPEN_PATCH;

/// The probe's argument after the archive's path that tries it out as an update.
inline constexpr const char* ProbeAsUpdate = "--update";

/// Reads an open file of an archive whole. False when it is damaged. A damaged entry may claim any
/// size, so memory is taken as the content arrives rather than as the entry claims.
inline bool ReadWhole(HANDLE file, std::vector<std::uint8_t>& content)
{
    constexpr std::size_t Part = std::size_t{1} << 20;
    const DWORD size = SFileGetFileSize(file, nullptr);
    const std::size_t whole = size == SFILE_INVALID_SIZE ? 0 : size;
    content.clear();
    do {
        const std::size_t start = content.size();
        const auto count = static_cast<DWORD>(std::min(Part, whole - start));
        content.resize(start + count);
        DWORD read = 0;
        if (!SFileReadFile(file, content.data() + start, count, &read, nullptr) || read != count)
            return false;
    } while (content.size() < whole);
    return true;
}

} // namespace lumbrix
