/*
 * Checks the rows that WalkFileTree hands to its callback for a small game with a common and a
 * patch archive, and the parsing of file names that goes with them. The fixture turns the rows
 * into strings, so a test states a filter and the lines expected in order.
 */
#include "data/file_tree.h"
#include "data/settings.h"
#include "platform/scope_exit.h"
#include "support/games.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

// `Rows` shows folders and files, `Files` the files' labels alone.
class FileTree : public testing::Test {
protected:
    /// Each row as "<indent>label path col".
    static std::vector<std::string> Rows(const FileTreeFilter& filter)
    {
        std::vector<std::string> rows;
        WalkFileTree(filter, [&](const FileTreeRow& row) {
            // The empty string is padded to `row.depth`, which gives that many blanks: none at
            // depth 0, two for a file in "Creature\Bear".
            rows.push_back(
                fmt::format("{:{}}{} [{}] {}", "", row.depth, row.label, row.path, row.col));
        });
        return rows;
    }

    static std::vector<std::string> Files(const FileTreeFilter& filter)
    {
        std::vector<std::string> files;
        WalkFileTree(filter, [&](const FileTreeRow& row) {
            // A folder's row has an empty path, which is what tells it from a file's.
            if (!row.path.empty())
                files.emplace_back(row.label);
        });
        return files;
    }

    TinyGame game{[](sample::Game& content) {
        for (const char* name :
             {"Creature\\Bear\\Bear.M2", "Creature\\Bear\\Old Bear.m2", "Creature\\Bear\\Fur.blp",
              "Creature\\Bearcub\\Cub.m2", "Item\\Bear\\Rug.m2", "Top.m2", ".m2"})
            content.addFile(name, ToBytes("base"));
        // The same file as the first above, spelled in another case. It must give one row, read
        // from the patch.
        content.addFile("CREATURE\\BEAR\\BEAR.m2", ToBytes("patched"), sample::Archive::Patch);
    }};
};

TEST_F(FileTree, OpensEachFolderOnceInTheColourOfItsFirstFile)
{
    // Column 1 marks what comes from the patch: "bear.m2" and, as it is their first file, both
    // folders above it. "old bear.m2" keeps 0 beneath them. The file named just ".m2" gets no row.
    EXPECT_THAT(Rows({.extension = "m2"}),
                ElementsAre("Creature [] 1",                                 //
                            " Bear [] 1",                                    //
                            "  bear.m2 [Creature\\Bear\\bear.m2] 1",         //
                            "  old bear.m2 [Creature\\Bear\\old bear.m2] 0", //
                            " Bearcub [] 0",                                 //
                            "  cub.m2 [Creature\\Bearcub\\cub.m2] 0",        //
                            "Item [] 0",                                     //
                            " Bear [] 0",                                    //
                            "  rug.m2 [Item\\Bear\\rug.m2] 0",               //
                            "Top.m2 [Top.m2] 0"));
}

TEST_F(FileTree, TheTextIgnoresCaseAndTrailingButNotLeadingBlanks)
{
    // The text becomes " bear". The blank before it is found in "old bear.m2" but nowhere in
    // "Creature\Bear\bear.m2".
    EXPECT_THAT(Files({.text = " BEAR  ", .extension = "m2"}), ElementsAre("old bear.m2"));
    EXPECT_THAT(Files({.text = "item\\b"}), ElementsAre("rug.m2"));
}

TEST_F(FileTree, AnArchiveShowsOnlyTheFilesThatAreReadFromIt)
{
    // "bear.m2" is in common.MPQ too, but is read from the patch and so is missing here. "bear\"
    // also rules out "Bearcub\".
    EXPECT_THAT(Files({.text = "bear\\", .extension = "m2", .archive = "common.MPQ"}),
                ElementsAre("old bear.m2", "rug.m2"));
    EXPECT_THAT(Files({.extension = "m2", .archive = "patch.MPQ"}), ElementsAre("bear.m2"));
    // The end of "common.MPQ" is not enough: the archive's name must match whole.
    EXPECT_THAT(Files({.archive = "mon.MPQ"}), ElementsAre());
}

TEST(FileTreeNames, AGroupFileStandsForItsRootAndItsNumber)
{
    // A group is an underscore and exactly three digits before the extension, read as decimal, so
    // "_012" is 12. Otherwise the name stays whole and the group is -1.
    const std::tuple<const char*, const char*, int> cases[] = {{"A\\inn_012.wmo", "A\\inn.wmo", 12},
                                                               {"inn_000.wmo", "inn.wmo", 0},
                                                               {"inn_x00.wmo", "inn_x00.wmo", -1},
                                                               {"inn_12.wmo", "inn_12.wmo", -1},
                                                               {"a.wmo", "a.wmo", -1}};
    for (const auto& [name, rootName, group] : cases) {
        const WorldObjectChoice choice = ParseWorldObjectName(name);
        EXPECT_EQ(choice.rootName, rootName);
        EXPECT_EQ(choice.group, group) << name;
    }
}

TEST(FileTreeNames, TheAlternatePrefixGoesOnlyWhileAlternatesAreInUse)
{
    EXPECT_EQ(WithoutAlternatePrefix("Alternate\\Character\\a.m2"), "Character\\a.m2");
    // The prefix must be a whole folder name, so "Alternates" stays.
    EXPECT_EQ(WithoutAlternatePrefix("Alternates\\a.m2"), "Alternates\\a.m2");
    const auto off = Override(useAlternate, false);
    EXPECT_EQ(WithoutAlternatePrefix("Alternate\\a.m2"), "Alternate\\a.m2");
}

} // namespace
} // namespace lumbrix::test
