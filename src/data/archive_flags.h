#pragma once

// What the program and its archive probe do alike with StormLib, so that a trial does what the
// program will do.

#include <StormLib.h>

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

/// Reads an open file of an archive whole. False when it is damaged.
inline bool ReadWhole(HANDLE file, std::vector<std::uint8_t>& content)
{
    const DWORD size = SFileGetFileSize(file, nullptr);
    content.resize(size == SFILE_INVALID_SIZE ? 0 : size);
    DWORD count = 0;
    return SFileReadFile(file, content.data(), static_cast<DWORD>(content.size()), &count,
                         nullptr) &&
           count == content.size();
}

} // namespace lumbrix
