/*
 * Finds a game file by name, on disk or in the open archives, and serves its bytes from memory
 * through a moving position. Opening tries the sources in order and stops at the first that
 * settles the name, even if that leaves no content. The static queries repeat the lookup without
 * loading anything, so their answers follow the settings and open archives at the time of the
 * call.
 */
#include "data/mpq.h"

#include "data/mpq_archive.h"
#include "data/settings.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/text.h"

#include <algorithm>

namespace lumbrix {
namespace {

/// The files on disk that stand in for an archive name, the strongest first.
std::vector<fs::path> LocalOverrides(std::string_view name)
{
    if (!useLocalFiles)
        return {};

    std::error_code error;
    const fs::path workingFolder = fs::current_path(error);
    std::vector<fs::path> files;
    // The order is the priority: the full name under Import, then the bare file name there, then
    // the game folder.
    for (const auto& found :
         {FindOnDisk(workingFolder, fmt::format("Import\\{}", name)),
          FindOnDisk(workingFolder, "Import\\" + FileNameOf(name)), FindOnDisk(gamePath, name)}) {
        if (found && IsFile(*found))
            files.push_back(*found);
    }
    return files;
}

std::optional<ArchivedFile> FindInArchives(std::string_view name)
{
    return FindFile(openArchives, std::string(name));
}

} // namespace

std::string AlternateName(std::string_view name)
{
    return fmt::format("Alternate\\{}", name);
}

void MPQFile::openFile(std::string_view name)
{
    *this = MPQFile();
    // A name that already begins with "Alternate" is not given the prefix a second time.
    const bool tryAlternate = useAlternate && !name.starts_with("Alternate");
    // When no source knows the name, the reset above stands: no bytes, size 0 and at the end.
    if (loadLocal(name) || (tryAlternate && loadArchived(AlternateName(name))) ||
        loadArchived(name))
        eof = buffer.empty();
}

bool MPQFile::loadLocal(std::string_view name)
{
    for (const fs::path& path : LocalOverrides(name)) {
        std::optional<Bytes> content = ReadFile(path);
        // An unreadable or empty override does not end the search; the next one is tried, then the
        // archives.
        if (!content || content->empty())
            continue;
        buffer = std::move(*content);
        size = buffer.size();
        return true;
    }
    return false;
}

bool MPQFile::loadArchived(std::string_view name)
{
    const std::optional<ArchivedFile> file = FindInArchives(name);
    if (!file)
        return false;

    // A patch removes a file by putting an empty one in its place, which hides the older copies.
    size = file->size();
    // True means that the name is settled, so an empty alternate also hides the ordinary file.
    // `size` keeps the archive's figure while the buffer stays empty.
    if (size <= 1)
        return true;

    if (std::optional<Bytes> content = file->read()) {
        buffer = std::move(*content);
    } else {
        // A damaged file settles the name too: no other copy is tried, and the object is back to
        // its empty state.
        Log("Error: Could not read {} from {}", name, file->archive().path().string());
        *this = MPQFile();
    }
    return true;
}

void MPQFile::close()
{
    buffer = Bytes();
    eof = true;
}

void MPQFile::save(const fs::path& path) const
{
    if (buffer.empty())
        throw FileError(path, Translatable("the game's archives hold no content for it"));
    WriteFile(path, bytes());
}

std::size_t MPQFile::read(void* destination, std::size_t count)
{
    if (eof)
        return 0;
    // The check of `eof` must come first: a position beyond the end would make this unsigned
    // subtraction wrap.
    const std::size_t copied = std::min(count, size - pointer);
    std::copy_n(getPointer(), copied, static_cast<std::uint8_t*>(destination));
    // Set only by a read that falls short. With 10 bytes and the position at 8, reading 2 leaves
    // it false; reading 4 copies 2, sets it and moves the position to 12.
    eof = copied < count;
    pointer += count;
    return copied;
}

void MPQFile::seek(std::size_t offset)
{
    pointer = offset;
    // Unlike a read, a seek exactly to the end sets the flag at once; seeking back clears it.
    eof = offset >= buffer.size();
}

bool MPQFile::exists(std::string_view name)
{
    return !LocalOverrides(name).empty() || FindInArchives(name);
}

std::size_t MPQFile::getFileSize(std::string_view name)
{
    for (const fs::path& path : LocalOverrides(name)) {
        std::error_code error;
        const std::uintmax_t length = fs::file_size(path, error);
        if (!error)
            return length;
    }
    const std::optional<ArchivedFile> file = FindInArchives(name);
    return file ? file->size() : 0;
}

std::string MPQFile::getArchive(std::string_view name)
{
    if (const std::vector<fs::path> local = LocalOverrides(name); !local.empty())
        return local.front().string();
    const std::optional<ArchivedFile> file = FindInArchives(name);
    return file ? file->archive().path().string() : "unknown";
}

} // namespace lumbrix
