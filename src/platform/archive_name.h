#pragma once

// The pieces of an archive name such as "Creature\Bear\Bear.m2". Such a name has backslashes and
// ignores case; `DiskPath` (files.h) is the one way from it to the disk.

#include "platform/text.h"

namespace lumbrix {

/// "Creature\Bear"; empty for a name without a folder.
inline std::string FolderOf(std::string_view name)
{
    return BeforeLast(name, '\\');
}

/// "Bear.m2"
inline std::string FileNameOf(std::string_view name)
{
    return AfterLast(name, '\\');
}

/// "Creature\Bear\Bear"; empty for a name without a dot.
inline std::string WithoutExtension(std::string_view name)
{
    return BeforeLast(name, '.');
}

/// "Bear"; empty for a file name without a dot.
inline std::string StemOf(std::string_view name)
{
    return WithoutExtension(FileNameOf(name));
}

/// "m2", in lower case; empty for a file name without a dot.
inline std::string ExtensionOf(std::string_view name)
{
    const std::string fileName = FileNameOf(name);
    return Contains(fileName, ".") ? ToLower(AfterLast(fileName, '.')) : std::string();
}

} // namespace lumbrix
