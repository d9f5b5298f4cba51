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
    /// Sound as far as its header shows: the archive reader may open it.
    Sound,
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
