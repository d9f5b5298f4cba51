#pragma once

#include "platform/files.h"

namespace lumbrix {

/// What the program makes of an archive's header, before StormLib sees the file.
enum class HeaderKind {
    /// Not a regular file that can be read; the error number says why.
    Unreadable,
    /// StormLib would trust a field that the file cannot bear: it would divide by zero, or read a
    /// table beyond the file's end.
    Damaged,
    /// Of version 1 or 2, with its two tables filling the end of the file exactly.
    Plain,
    /// Sound as far as its header shows, but of a kind whose tables StormLib may choke on.
    Newer,
};

struct HeaderVerdict {
    HeaderKind kind;
    /// For `Unreadable`.
    int error = 0;
};

/// Reads the header of a regular file, without waiting for whatever else the path may be, and
/// checks each field that StormLib divides by or reads a table from.
HeaderVerdict InspectArchiveHeader(const fs::path& path);

} // namespace lumbrix
