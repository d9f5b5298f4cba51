/*
 * Finds the game's archives on disk and puts their paths into the global `archivePaths`, whose
 * order is their priority, highest first. `DiscoverArchives` settles the locale, then adds
 * updates, cached patches, base archives and the locale's own archives, in that order. Numbered
 * archives are placed by the build number in their names, the others by their position in the two
 * name lists. On the way `useAlternate` and `languageID` are set as well.
 */
#include "data/discovery.h"

#include "data/locales.h"
#include "data/mpq_archive.h"
#include "data/settings.h"
#include "platform/log.h"

#include <algorithm>

namespace lumbrix {
namespace {

/// An index modulo `LanguageCount` is the language that the folder stands for.
constexpr std::array<std::string_view, 2 * LanguageCount> LocaleFolderCodes{
    "enUS", "koKR", "frFR", "deDE", "zhCN", "zhTW", "esES", "ruRU",
    "enGB", "",     "",     "",     "enCN", "enTW", "esMX", ""};

// Both lists go from the highest priority to the lowest.

constexpr std::string_view AlternateArchive = "alternate.mpq";

constexpr std::string_view ArchiveBaseNames[] = {
    "patch-9.mpq",    "patch-8.mpq",    "patch-7.mpq",    "patch-6.mpq",   "patch-5.mpq",
    "patch-4.mpq",    "patch-3.mpq",    "patch-2.mpq",    "patch.mpq",     AlternateArchive,
    "expansion3.mpq", "expansion2.mpq", "expansion1.mpq", "tidecrown.mpq", "expansion.mpq",
    "world.mpq",      "sound.mpq",      "art.mpq",        "common-3.mpq",  "common-2.mpq",
    "common.mpq"};

// The braces take the folder's code, so "enUS" turns the eighth entry into "patch-enUS-2.mpq".
constexpr std::string_view LocaleArchiveFormats[] = {"patch-{}-9.mpq",
                                                     "patch-{}-8.mpq",
                                                     "patch-{}-7.mpq",
                                                     "patch-{}-6.mpq",
                                                     "patch-{}-5.mpq",
                                                     "patch-{}-4.mpq",
                                                     "patch-{}-3.mpq",
                                                     "patch-{}-2.mpq",
                                                     "patch-{}.mpq",
                                                     "expansion3-locale-{}.mpq",
                                                     "expansion2-locale-{}.mpq",
                                                     "expansion1-locale-{}.mpq",
                                                     "tidecrown-locale-{}.mpq",
                                                     "expansion-locale-{}.mpq",
                                                     "locale-{}.mpq",
                                                     "base-{}.mpq"};

using Paths = std::vector<fs::path>;

/// The files directly in a folder below `gamePath`.
Paths FilesIn(std::string_view folder)
{
    // A folder that does not exist gives an empty list, so an installation without a cache simply
    // adds nothing.
    const std::optional<fs::path> found = FindOnDisk(gamePath, folder);
    Paths files = found ? ListFolder(*found) : Paths();
    std::erase_if(files, std::not_fn(IsFile));
    return files;
}

Paths Named(Paths files, std::string_view name)
{
    // `files` is the function's own copy, so a caller can filter one listing again for the next
    // name. Where the disk tells upper from lower case, several files may match, and all of them
    // are kept.
    std::erase_if(
        files, [&](const fs::path& file) { return !EqualsNoCase(file.filename().string(), name); });
    return files;
}

/// The archives of a folder that are named like "<prefix>12340.mpq".
Paths NumberedArchives(std::string_view folder, std::string_view prefix)
{
    Paths files = FilesIn(folder);
    std::erase_if(files, [&](const fs::path& file) {
        const std::string name = file.filename().string();
        // "oldworld" is looked for in the whole path, the prefix and the extension in the file's
        // name alone.
        return Contains(file.string(), "oldworld") || !name.starts_with(prefix) ||
               !EndsWithNoCase(name, ".mpq");
    });
    return files;
}

int BuildNumber(const fs::path& archive)
{
    // "patch-base-12340.mpq" has the stem "patch-base-12340", whose part after the last hyphen
    // gives 12340.
    return LeadingInt(AfterLast(archive.stem().string(), '-'));
}

Paths::iterator FirstOlderThan(const fs::path& archive, std::string_view prefix)
{
    // Only entries with the same prefix are compared, as build numbers of different kinds of
    // archive say nothing about each other's place. The result is the end of `archivePaths` when
    // no such entry is older.
    return std::ranges::find_if(archivePaths, [&](const fs::path& entry) {
        return entry.filename().string().starts_with(prefix) &&
               BuildNumber(entry) < BuildNumber(archive);
    });
}

void AddUpdates()
{
    for (const fs::path& file : NumberedArchives("", UpdateArchivePrefix)) {
        // Inserting before the first older update keeps the newest in front, in whatever order the
        // folder lists them: with 300 and 100 present, 200 goes before 100. The oldest goes to the
        // end.
        archivePaths.insert(FirstOlderThan(file, UpdateArchivePrefix), file);
        Log("- Found Partial MPQ archive: {}", file.string());
    }
}

/// A cached patch holds all that an older one does, and takes its place.
void AddCachedPatches(std::string_view folder, std::string_view prefix, std::string_view kind)
{
    for (const fs::path& file : NumberedArchives(folder, prefix)) {
        // Overwriting the entry, where an update is inserted, leaves the older patch out and gives
        // the newer one its position.
        if (const auto older = FirstOlderThan(file, prefix); older != archivePaths.end())
            *older = file;
        else
            archivePaths.push_back(file);
        Log("- Found {} MPQ archive: {}", kind, file.string());
    }
}

void AddBaseArchives()
{
    const Paths files = FilesIn("");
    // The outer loop runs over the names, so the order comes from the list and not from the
    // folder's listing.
    for (const std::string_view name : ArchiveBaseNames) {
        for (const fs::path& file : Named(files, name)) {
            archivePaths.push_back(file);
            Log("- Found MPQ archive: {}", file.string());
            if (name == AlternateArchive)
                useAlternate = true;
        }
    }
}

/// Adds the archives of a locale folder and makes its language the game's.
void UseLocale(std::string_view code)
{
    const Paths files = FilesIn(code);
    for (const std::string_view format : LocaleArchiveFormats)
        std::ranges::copy(Named(files, fmt::format(fmt::runtime(format), code)),
                          std::back_inserter(archivePaths));
    // "esMX" is at index 14 and 14 % 8 = 6, the index of "esES", so both folders stand for one
    // language. The code is always found, since callers pass one that `InstalledLocales` took from
    // this table.
    const auto slot = std::ranges::find(LocaleFolderCodes, code) - LocaleFolderCodes.begin();
    languageID = static_cast<int>(slot) % LanguageCount;
}

std::vector<std::string> InstalledLocales()
{
    std::vector<std::string> codes;
    for (const std::string_view code : LocaleFolderCodes) {
        // A folder that is not found becomes an empty path, which is no folder. The codes come out
        // in the table's order, which decides what `DetectLocale` falls back on.
        if (!code.empty() && IsFolder(FindOnDisk(gamePath, code).value_or("")))
            codes.emplace_back(code);
    }
    return codes;
}

/// Empty when there is none or the question is cancelled.
std::string ChooseLocale(const std::vector<std::string>& codes, const StartupQuestions& ask)
{
    std::size_t chosen = 0;
    if (codes.size() > 1)
        chosen = ask.choose(Translatable("Please select a Locale:"), Translatable("Locale"), codes);
    // One locale is taken without a question, since `chosen` is still 0. With no locales 0 is
    // already out of range, and a cancelled question has to answer with an index that is out of
    // range too.
    return chosen < codes.size() ? codes[chosen] : "";
}

/// Falls back on the first locale that is installed.
void DetectLocale(const std::vector<std::string>& codes)
{
    if (!codes.empty())
        UseLocale(codes.front());
}

} // namespace

void DiscoverArchives(const StartupQuestions& ask)
{
    // A list that is already filled is kept as it is, and neither the question nor the search is
    // repeated.
    if (!archivePaths.empty())
        return;

    const std::vector<std::string> installed = InstalledLocales();
    // The question comes before the search because the cached patches of a locale lie in a folder
    // named after it.
    const std::string locale = ChooseLocale(installed, ask);

    AddUpdates();
    AddCachedPatches("Cache", "patch-base-", "Patch Base");
    AddCachedPatches("Cache\\" + locale, "patch-" + locale + "-", "Patch Base Locale");
    AddBaseArchives();
    if (!locale.empty())
        UseLocale(locale);
    else if (languageID == -1)
        DetectLocale(installed);
}

} // namespace lumbrix
