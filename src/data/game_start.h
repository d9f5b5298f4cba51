#pragma once

// Opening the game's archives and learning what content they hold.

#include "data/mpq_archive.h"
#include "platform/text.h"

#include <future>

namespace lumbrix {

/// Closes the archives when it is cleared or destroyed.
using ArchiveSet = std::vector<std::unique_ptr<MPQArchive>>;

/// Opens the files of `archivePaths`, in that order, and enlists them.
[[nodiscard]] ArchiveSet OpenArchives();

/// Opens the archives of `archivePaths` on a thread of its own while the window is being built, and
/// reads there what the start asks of them first: their list files and the files that it names. It
/// reads the settings `archivePaths`, `languageID` and `useLocalFiles`, which must stay as they are
/// until `take`. Its log lines are written as they come, so that a start that never gets as far as
/// `take` still names the archive that it was opening.
class ArchivesAhead {
public:
    /// The files are named as `MPQFile` reads them.
    explicit ArchivesAhead(std::vector<std::string> files);

    /// Waits for the archives and enlists them, as `OpenArchives` would now. Only the first call
    /// gives archives.
    [[nodiscard]] ArchiveSet take();

private:
    std::future<ArchiveSet> opening;
};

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
