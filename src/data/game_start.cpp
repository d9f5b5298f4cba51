#include "data/game_start.h"

#include "data/content_version.h"
#include "data/mpq.h"
#include "data/settings.h"
#include "data/tables/table.h"
#include "platform/log.h"

#include <algorithm>
#include <utility>

namespace lumbrix {
namespace {

constexpr const char* OldVersionWarning =
    Translatable("Lumbrix is designed to work with the latest version of Korvessa.\n"
                 "Your version is supported, but support will be removed in the near future.\n"
                 "You may experience diminished capacity while working with Lumbrix.\n"
                 "Please update your Korvessa client soon.");

constexpr const char* UnsupportedVersion =
    Translatable("Lumbrix does not support your version of Korvessa.\n"
                 "Please update your Korvessa client soon.");

ContentCheck AdoptVersion(int version)
{
    if (std::ranges::count(SupportedContent, version) == 0) {
        Log("Notice: {}", UnsupportedVersion);
        return {.error = UnsupportedVersion};
    }

    const bool isNew = std::exchange(TOCVersion, version) != version;
    // The settings gave the offset for the content of the last run, which may have been another.
    localeColumnOffset = ColumnOffsetOfLanguage();
    if (version == LatestContent)
        return {};
    if (version != OldestContent)
        LogLine(OldVersionWarning);
    return {.warning = isNew ? OldVersionWarning : nullptr};
}

ArchiveSet OpenEach(std::span<const fs::path> paths)
{
    const std::vector<fs::path> updates = UsableUpdates(paths);
    ArchiveSet archives;
    for (const fs::path& path : paths) {
        if (Exists(path))
            archives.push_back(std::make_unique<MPQArchive>(path, updates));
    }
    return archives;
}

void Enlist(const ArchiveSet& archives)
{
    for (const auto& archive : archives)
        archive->enlist();
}

/// Reads the file out of the first archive that holds it, where `MPQFile` will look for it, unless
/// that might read another: a local file, or the alternate variant, whose setting the session has
/// not read yet.
void ReadAhead(const ArchiveSet& archives, const std::string& name, bool localFiles)
{
    std::vector<const MPQArchive*> open;
    for (const auto& archive : archives) {
        if (archive->ok())
            open.push_back(archive.get());
    }
    if (localFiles || FindFile(open, AlternateName(name)))
        return;
    if (const std::optional<ArchivedFile> file = FindFile(open, name))
        file->archive().readAhead(name);
}

} // namespace

ArchiveSet OpenArchives()
{
    ArchiveSet archives = OpenEach(archivePaths);
    Enlist(archives);
    return archives;
}

ArchivesAhead::ArchivesAhead(std::vector<std::string> files)
    : opening(std::async(std::launch::async, [paths = archivePaths, files = std::move(files),
                                              localFiles = useLocalFiles] {
          ArchiveSet archives = OpenEach(paths);
          for (const auto& archive : archives)
              archive->listedNames();
          for (const std::string& file : files)
              ReadAhead(archives, file, localFiles);
          return archives;
      }))
{
}

ArchiveSet ArchivesAhead::take()
{
    if (!opening.valid())
        return {};
    ArchiveSet archives = opening.get();
    Enlist(archives);
    return archives;
}

ContentCheck CheckContentVersion()
{
    // A file of a byte or none is found all the same, and gives the empty content number.
    MPQFile toc(TocFileName);
    if (toc.isEof() && !MPQFile::exists(TocFileName)) {
        Log("Unable to gather TOC data.");
        return {.error = Translatable("Could not read data from MPQ files.")};
    }

    std::string digits(5, '\0');
    toc.seek(TocVersionOffset);
    toc.read(digits.data(), digits.size());
    Log("Loaded Content TOC: v{}.{}.{}", digits[0], digits.substr(1, 2), digits.substr(3));

    if (std::ranges::any_of(digits, [](unsigned char c) { return c > '9'; }))
        return {.error = Translatable("There was a problem reading the TOC number.\n"
                                      "Could not determine Korvessa version.")};
    return AdoptVersion(LeadingInt(digits));
}

std::string ReadComponentText()
{
    return std::string(AsText(MPQFile(ComponentFileName).bytes()));
}

} // namespace lumbrix
