/*
 * Asks the disk about paths and turns names from archives into paths on it. The queries use the
 * overloads that take an error code, so a failure reads as false, nothing or an empty result.
 * DiskPath reduces an archive name to plain components, and FindOnDisk walks those one by one,
 * letting FindEntry settle the spelling of each.
 */
#include "platform/files.h"

#include "platform/text.h"

#include <algorithm>
#include <fstream>

namespace lumbrix {
namespace {

bool IsPlainComponent(std::string_view component)
{
    return !component.empty() && component != "." && component != ".." && !component.ends_with(':');
}

std::optional<fs::path> FindEntry(const fs::path& folder, const fs::path& name)
{
    std::error_code error;
    if (fs::exists(folder / name, error))
        return folder / name;
    // The list is sorted, so among names that differ only in case the first in byte order wins,
    // "Readme" before "readme".
    for (const fs::path& entry : ListFolder(folder.empty() ? "." : folder)) {
        if (EqualsNoCase(entry.filename().string(), name.string()))
            return folder / entry.filename();
    }
    return std::nullopt;
}

} // namespace

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<Bytes> ReadFile(const fs::path& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return std::nullopt;

    Bytes bytes(size);
    std::ifstream stream(path, std::ios::binary);
    // An empty file succeeds with no bytes; one that has shrunk since its size was taken gives
    // nothing.
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

std::vector<fs::path> ListFolder(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    // An error midway ends the loop and keeps the entries found so far.
    for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error))
        entries.push_back(at->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

fs::path DiskPath(const fs::path& folder, std::string_view archiveName)
{
    // The system ends a path at a zero byte, so "..\0" would pass for a plain name.
    std::string name(archiveName.substr(0, archiveName.find('\0')));
    std::replace(name.begin(), name.end(), '\\', '/');
    // A line break or an escape in a file name breaks what lists or shows the folder.
    std::replace_if(name.begin(), name.end(), IsControlCharacter, '_');

    fs::path path = folder;
    // Components are dropped, not resolved: "C:\a\..\b" becomes "a/b" below the folder.
    for (const std::string_view component : Split(name, '/')) {
        if (IsPlainComponent(component))
            path /= component;
    }
    return path;
}

fs::path DiskFileName(std::string_view archiveName)
{
    return DiskPath({}, archiveName).filename();
}

std::optional<fs::path> FindOnDisk(const fs::path& folder, std::string_view archiveName)
{
    // Each step searches the folder as the disk spells it. A name without plain components gives
    // `folder` itself, without a look at the disk.
    std::optional<fs::path> found = folder;
    for (const fs::path& component : DiskPath({}, archiveName)) {
        found = FindEntry(*found, component);
        if (!found)
            break;
    }
    return found;
}

fs::path ExecutableFolder()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

} // namespace lumbrix
