/*
 * Lists the archive files that pass a filter as the rows of a tree, and interprets names chosen
 * there. The filter runs while the archives are being listed, so the sorted set holds just the
 * matches. The walk then derives the folder rows by comparing each file's folders with those of
 * the file before it.
 */
#include "data/file_tree.h"

#include "data/archive_files.h"
#include "data/mpq.h"
#include "data/settings.h"

#include <algorithm>

namespace lumbrix {
namespace {

// Counts the whole name with its folders, so "a.m2" is just long enough.
constexpr std::size_t ShortestFileName = 4;

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    // For text of blanks alone the search gives `npos`, and adding 1 wraps it to 0, which leaves
    // the empty text.
    return text.substr(0, text.find_last_not_of(" \t") + 1);
}

bool IsReadFrom(std::string_view archive, std::string_view name)
{
    // Unlike the tests of extension and text, this one heeds case.
    return AfterLast(MPQFile::getArchive(name), '/') == archive;
}

} // namespace

bool FilterFile(const FileTreeFilter& filter, std::string_view name)
{
    // The archive comes last, since that test alone has to look the name up.
    return name.size() >= ShortestFileName && EndsWithNoCase(name, filter.extension) &&
           ContainsNoCase(name, WithoutTrailingBlanks(filter.text)) &&
           (filter.archive.empty() || IsReadFrom(filter.archive, name));
}

void WalkFileTree(const FileTreeFilter& filter, const std::function<void(const FileTreeRow&)>& add)
{
    // The rows and `openFolders` hold views of the names in this set, so it must outlive the walk.
    std::set<FileTreeItem> fileSet;
    ListArchiveFiles(fileSet, [&](std::string_view name) { return FilterFile(filter, name); });

    // In name order the files of a folder stand together, so a folder is new exactly when the
    // file before was not in it.
    std::vector<std::string_view> openFolders;
    for (const FileTreeItem& file : fileSet) {
        std::vector<std::string_view> folders = Split(file.displayName, '\\');
        const std::string_view label = folders.back();
        folders.pop_back();

        // After a file in "A\B", one in "A\C" first differs at depth 1, so "C" alone gets a folder
        // row. A file in "A" gets none.
        const auto firstNew = std::ranges::mismatch(folders, openFolders).in1;
        for (std::size_t depth = firstNew - folders.begin(); depth < folders.size(); ++depth)
            add({.depth = depth, .label = folders[depth], .col = file.col});
        add({.depth = folders.size(), .label = label, .path = file.displayName, .col = file.col});
        openFolders = std::move(folders);
    }
}

std::string WithoutAlternatePrefix(std::string_view name)
{
    constexpr std::string_view Prefix = "Alternate\\";
    if (useAlternate && name.starts_with(Prefix))
        name.remove_prefix(Prefix.size());
    return std::string(name);
}

WorldObjectChoice ParseWorldObjectName(std::string_view name)
{
    constexpr std::size_t SuffixSize = std::string_view("_000.wmo").size();
    constexpr std::size_t DigitCount = 3;
    if (name.size() >= SuffixSize) {
        const std::string_view root = name.substr(0, name.size() - SuffixSize);
        // The length test above keeps the subtraction from wrapping. "Inn_012.wmo" has 11
        // characters, of which the last 8 are the suffix; its digits "012" give the group 12.
        const std::string_view suffix = name.substr(root.size());
        if (suffix[0] == '_' && suffix[1] >= '0' && suffix[1] <= '9')
            return {std::string(root) + ".wmo", LeadingInt(suffix.substr(1, DigitCount))};
    }
    return {std::string(name)};
}

} // namespace lumbrix
