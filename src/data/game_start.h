#pragma once

// Opening the game's archives and learning what content they hold.

#include "data/mpq_archive.h"
#include "platform/text.h"

namespace lumbrix {

/// Closes the archives when it is cleared or destroyed.
using ArchiveSet = std::vector<std::unique_ptr<MPQArchive>>;

/// Opens the files of `archivePaths`, in that order.
[[nodiscard]] ArchiveSet OpenArchives();

inline constexpr const char* TocFileName = "Interface\\FrameXML\\FrameXML.TOC";
/// Where the five digits of the content version stand in that file.
inline constexpr std::size_t TocVersionOffset = 51;

/// The texts are for the user, and come untranslated.
struct ContentCheck {
    /// Why the program cannot work with this content; null when it can.
    const char* error = nullptr;
    /// Set at the first start with an older version.
    const char* warning = nullptr;
};

/// Reads the content version from the open archives and sets `TOCVersion` when it is supported.
ContentCheck CheckContentVersion();

/// An XML document that names the build of the content.
inline constexpr const char* ComponentFileName = "component.korvessa-data.txt";

/// The text of that file; empty when the archives lack it.
std::string ReadComponentText();

} // namespace lumbrix
