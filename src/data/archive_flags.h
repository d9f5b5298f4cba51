#pragma once

// How the archive reader, and the tools that measure it, open archives with StormLib.

#include <StormLib.h>

namespace lumbrix {

/// Files are found by the hash of their name, so StormLib need not parse the list of names, which
/// would take it ten times as long as all the rest.
inline constexpr DWORD ArchiveOpenFlags =
    MPQ_OPEN_READ_ONLY | MPQ_OPEN_NO_LISTFILE | MPQ_OPEN_NO_ATTRIBUTES;

} // namespace lumbrix
