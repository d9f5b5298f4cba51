/*
 * Times archive listing, file reading and table lookup against raw StormLib calls or against the
 * same code on a smaller or earlier job. The archive benchmarks first install and open a game,
 * because the list of archive paths and the lookup of a file's archive depend on it. Each then
 * passes two callables and a limit to a compare function. The work checks its own results, so a
 * side that skipped part of the job fails instead of looking fast.
 */
#include "bench/bare_archive.h"
#include "bench/bench.h"
#include "bench/installation.h"
#include "bench/measure.h"
#include "data/archive_files.h"
#include "data/archive_flags.h"
#include "data/mpq.h"
#include "data/random.h"
#include "data/settings.h"

#include <algorithm>

namespace lumbrix::bench {
namespace {

void EnumerateBare()
{
    std::size_t models = 0;
    for (const fs::path& path : archivePaths) {
        const auto archive = OpenBare(path);
        SFILE_FIND_DATA found;
        // The first call already fills in a match, so the loop counts before it asks for the next
        // one. An archive without a match adds nothing.
        if (HANDLE search = SFileFindFirstFile(archive.get(), "*.m2", &found, nullptr)) {
            do
                ++models;
            while (SFileFindNextFile(search, &found));
            SFileFindClose(search);
        }
    }
    // The counts of the archives are summed, so a model present in two of them would count twice
    // here, whereas `List` gathers names in a set.
    Require(models == LargeArchiveModels, "every model");
}

void List(std::size_t expected, const FileFilter& filter)
{
    std::set<FileTreeItem> files;
    ListArchiveFiles(files, filter);
    Require(files.size() == expected, "every name that the filter accepts");
}

void ListModels()
{
    List(LargeArchiveModels, [](std::string_view name) { return EndsWithNoCase(name, ".m2"); });
}

void ListSkins()
{
    // Model 1230 falls in the first folder, as 1230 % 5 is 0, and has three textures: SkinGrey,
    // SkinBrown and SkinWhite.
    List(3, [](std::string_view name) {
        return EndsWithNoCase(name, ".blp") && StartsWithNoCase(name, "creature\\filler01230\\");
    });
}

const Benchmark listing("data/archives/list", [] {
    // Opened once to find `archivePaths`.
    sample::OpenGame(Install("listing", [](sample::Game&) {})).clear();

    const auto openAndList = [] {
        // Opening is part of the timed work because `EnumerateBare` opens its archives too.
        const ArchiveSet archives = OpenArchives();
        ListModels();
    };
    CompareTimes({"Open 150,000 names, list 25,000 models", "StormLib's open and enumeration", 0.7},
                 openAndList, EnumerateBare);

    ArchiveSet archives;
    // Closes the old set before opening a new one, so that the listing is a first one again. Only
    // the listing is timed, not the opening.
    const auto firstListing = [&] {
        archives.clear();
        archives = OpenArchives();
        return SecondsOf(ListModels);
    };
    const auto furtherListing = [] { return SecondsOf(ListSkins); };
    // Leaves the archives open and listed once, so `furtherListing` is valid even if it is the
    // first to be timed.
    firstListing();
    CompareOwnTimes({"A further listing (a creature's skins)", "the first listing", 0.07},
                    furtherListing, firstListing);
});

const Benchmark reading("data/archives/read", [] {
    constexpr const char* name = "Creature\\Large\\Large.blp";
    Bytes content(1 << 18);
    std::ranges::generate(content, [] { return Random() % 16; });
    const fs::path folder =
        Install("reading", [&](sample::Game& game) { game.addFile(name, content); });
    const ArchiveSet archives = sample::OpenGame(folder);
    const BareArchive bare = OpenBare(MPQFile::getArchive(name), ArchiveOpenFlags);

    const auto readOurs = [&] { Require(MPQFile(name).getSize() == content.size(), "the file"); };
    const auto readBare = [&] {
        Require(ReadBare(bare.get(), name) == content.size(), "the file");
    };
    CompareTimes({"Read a file of 256 KiB", "a bare StormLib read", 1.3}, readOurs, readBare);
});

/// Looks up the last thousand ids of a table of that many records: the worst for a scan.
Work LookUpIn(int recordCount)
{
    // With 100,000 records the ids run from 99,000 to 99,999. A scan would pass about 99,500
    // records for each, against 500 in the table of 1,000, far beyond the limit of 1.2.
    // `recordCount` must be at least `lookups`, or the first ids would be negative.
    constexpr int lookups = 1000;
    std::vector<sample::Row> rows(recordCount);
    for (int id = 0; id < recordCount; ++id)
        rows[id] = {{IdTable::ID, id}};
    const auto table = std::make_shared<ItemDisplayInfoDB>();
    Require(table->load(sample::BuildTable(*table, rows)), "an open table");

    // The copied shared pointer keeps the table alive after this function returns.
    return [=] {
        for (int id = recordCount - lookups; id < recordCount; ++id)
            table->getByID(id);
    };
}

const Benchmark lookup("data/tables/lookup", [] {
    CompareTimes({"1,000 lookups by id in 100,000 records", "the same in 1,000 records", 1.2},
                 LookUpIn(100'000), LookUpIn(1'000));
});

} // namespace
} // namespace lumbrix::bench
