/*
 * Checks how names with backslashes, dot parts, a drive letter or control characters turn into
 * paths below a given folder, how a lookup ignores case, and how a failed write leaves the old
 * file in place.
 */
#include "platform/files.h"
#include "platform/output_file.h"
#include "support/disk.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;

TEST(DiskPath, NeverLeavesItsFolder)
{
    // Dot parts are dropped, not resolved, so "a/../../b" keeps its "a". The `sv` literal carries
    // its zero byte into the call, where a plain literal would end. "a\x01" stands apart because
    // the "b" after it would be read as another hex digit.
    const std::pair<std::string_view, fs::path> cases[] = {
        {"Creature\\Bear\\Bear.m2", "/out/Creature/Bear/Bear.m2"},
        {"..\\..\\etc\\passwd", "/out/etc/passwd"},
        {"a/../../b", "/out/a/b"},
        {"/etc/passwd", "/out/etc/passwd"},
        {"C:\\x", "/out/x"},
        {"..\0x\\y"sv, "/out"},
        {"a\x01"
         "b\\c\nd\x7F",
         "/out/a_b/c_d_"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DiskPath("/out", name), expected);
}

TEST(DiskFileName, IsOnePlainPart)
{
    const std::pair<std::string_view, fs::path> cases[] = {
        {"Creature\\Bear\\Bear.m2", "Bear.m2"},
        {"Sound\\..\\..\\a/../../b.wav", "b.wav"},
        {"x\\..", "x"},
        {"..", ""},
        {"Sound\\roar\r\n\x1B[2J.wav", "roar___[2J.wav"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DiskFileName(name), expected) << name;
}

TEST(FindOnDisk, IgnoresCaseAndStaysInside)
{
    const ScratchFolder scratch;
    const fs::path file = scratch.write("Import/Creature/BEAR.m2", "x");
    scratch.write("secret", "x");

    EXPECT_EQ(FindOnDisk(scratch.path(), "import\\creature\\bear.M2"), file);
    EXPECT_EQ(FindOnDisk({}, "IMPORT"), "Import");
    // "secret" does exist beside Import, so a lookup that followed the dots would find it.
    EXPECT_FALSE(FindOnDisk(scratch / "Import", "..\\secret"));
}

TEST(WriteFile, ReplacesAFileOnlyWhenAllOfItWasWritten)
{
    const ScratchFolder scratch;
    const fs::path file = MakeDirectories(scratch.path(), "a\\..\\b") / "file";
    WriteFile(file, "first");
    WriteFile(file, "second");
    {
        const FullDisk full(3);
        EXPECT_THROW(WriteFile(file, "third"), FileError);
    }
    EXPECT_THROW(WriteFile(scratch / "missing/file", "x"), FileError);
    EXPECT_THROW(WriteFile(scratch / "a", "a folder has this name"), FileError);

    EXPECT_EQ(ReadText(scratch / "a/b/file"), "second");
    // A single entry shows that the failed third write left no partial file beside the old one.
    EXPECT_THAT(ListFolder(file.parent_path()), ElementsAre(file));
    EXPECT_THAT(ListFolder(scratch.path()), ElementsAre(scratch / "a"));
}

} // namespace
} // namespace lumbrix::test
