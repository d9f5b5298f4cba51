/*
 * Gathers names from the open archives into one set, sorted by display name, each with a number
 * for the archive it came from. A name that the set already holds stays as it is, so the earliest
 * archive in `openArchives` to list it decides its spelling and number.
 */
#include "data/archive_files.h"

#include "data/mpq_archive.h"
#include "platform/text.h"

namespace lumbrix {
namespace {

constexpr std::pair<std::string_view, int> PriorityNumbers[] = {
    {"patch.mpq", 1},      {"patch-2.mpq", 2},   {"patch-3.mpq", 3},    {"expansion.mpq", 4},
    {"expansion2.mpq", 5}, {"tidecrown.mpq", 5}, {"expansion3.mpq", 6}, {"patch-4.mpq", 7},
};

int PriorityNumber(const fs::path& archive)
{
    for (const auto& [name, number] : PriorityNumbers) {
        if (ContainsNoCase(archive.string(), name))
            return number;
    }
    return 0;
}

std::string DisplayName(std::string_view fileName)
{
    std::string name = ToLower(fileName);
    name.front() = ToUpper(name.front());
    // Without a backslash find() gives `npos`, which fails this test, as does a backslash at the
    // very end.
    if (const std::size_t separator = name.find('\\'); separator < name.size() - 1)
        name[separator + 1] = ToUpper(name[separator + 1]);
    return name;
}

} // namespace

void ListArchiveFiles(std::set<FileTreeItem>& destination, const FileFilter& filter)
{
    for (MPQArchive* archive : openArchives) {
        const int col = PriorityNumber(archive->path());
        // List files are sorted, so the next name mostly belongs right after the last.
        auto place = destination.end();
        for (const std::string_view name : archive->listedNames()) {
            // insert() returns the new entry or the equal one already there; the place after it is
            // the next hint.
            if (filter(name))
                place = ++destination.insert(place, {DisplayName(name), std::string(name), col});
        }
    }
}

} // namespace lumbrix
