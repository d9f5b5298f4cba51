/*
 * Checks a table reader against files built in memory: sound ones are read back column by column,
 * damaged ones must be refused. The header is spelled out by hand, so it can contradict the data
 * behind it. One sound file serves as the content to read and as the source of the truncated
 * copies.
 */
#include "data/dbcfile.h"
#include "platform/byte_writer.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using namespace std::string_view_literals;

Bytes File(std::string_view magic, const std::vector<std::uint32_t>& words,
           std::string_view strings = {})
{
    // Nothing is counted or checked here: the first four words are the caller's record count,
    // column count, record size and string block size.
    ByteWriter file;
    file.writeText(magic);
    file.writeArray(words);
    file.writeText(strings);
    return file.take();
}

// Two records of three columns; the last string has no terminator.
const Bytes Sound =
    File("WDBC", {2, 3, 12, 8, 0xFFFFFFFF, 0x3FC00000, 2, 0x04030201, 8, 5}, "0\0ab\0cde"sv);

TEST(DbcFileTest, ReadsColumnsAndNeverLeavesTheBlock)
{
    DBCFile table("Test");
    ASSERT_TRUE(table.load(Sound));
    ASSERT_EQ(table.size(), 2u);
    const DBCFile::Record first = *table.begin();
    const DBCFile::Record second = table.getRecord(1);

    EXPECT_EQ(first.getInt(0), -1);
    EXPECT_EQ(first.getFloat(1), 1.5f);
    EXPECT_EQ(first.getString(2), "ab");
    // Byte 2 of 0x04030201, stored low byte first, is 3: getByte counts bytes, not columns.
    EXPECT_EQ(second.getByte(2), 3);
    // Offset 8 is just past the 8 bytes of strings and yields the string at offset 0.
    EXPECT_EQ(second.getString(1), "0");
    EXPECT_EQ(second.getString(2), "cde");

    EXPECT_THROW(first.getUInt(3), DBCFile::Exception);
    EXPECT_THROW(first.getUInt(-1), DBCFile::Exception);
    EXPECT_THROW(table.getRecord(2).getUInt(0), DBCFile::Exception);

    // Byte-sized fields make a record narrower than four bytes for each field.
    ASSERT_TRUE(table.load(File("WDBC", {2, 4, 4, 0, 7, 8})));
    // Column 1 would start at byte 4, where the next record begins.
    EXPECT_THROW(table.getRecord(0).getUInt(1), DBCFile::Exception);
    EXPECT_EQ(table.getRecord(0).getString(0), "");
}

TEST(DbcFileTest, FindsTheRecordsBehindEitherDb2Header)
{
    DBCFile table("Test");
    // Both files differ only in the last word: with 22 the record is found after eleven words,
    // with 6 after seven, where 11 stands.
    ASSERT_TRUE(table.load(File("WDB2", {1, 1, 4, 0, 0, 0, 0, 11, 0, 0, 0, 22})));
    EXPECT_EQ(table.getRecord(0).getInt(0), 22);
    ASSERT_TRUE(table.load(File("WDB2", {1, 1, 4, 0, 0, 0, 0, 11, 0, 0, 0, 6})));
    EXPECT_EQ(table.getRecord(0).getInt(0), 11);
}

TEST(DbcFileTest, ADamagedFileIsLoggedAndLeavesNoRecords)
{
    std::vector<Bytes> damaged{
        File("WDBX", {1, 1, 4, 0, 7}),
        File("WDBC", {0x40000001, 1, 4, 0, 7}), // the size wraps around to 4
        File("WDBC", {1, 1, 4, 0xFFFFFFFC, 7}),
        File("WDBC", {1, 1, 8, 0, 7, 7}),
        File("WDBC", {0xFFFFFFFF, 1, 0, 0}),
    };
    // Every proper prefix of the 52 bytes, from none to 51.
    for (auto end = Sound.begin(); end != Sound.end(); ++end)
        damaged.emplace_back(Sound.begin(), end);

    for (const Bytes& file : damaged) {
        const LogCapture log;
        DBCFile table("Test");
        // A sound load comes first, so the refused one must also drop records already held.
        table.load(Sound);
        EXPECT_FALSE(table.load(file));
        EXPECT_TRUE(table.begin() == table.end());
        EXPECT_EQ(log.text, "Critical Error: An error occured while trying to read the DBCFile "
                            "DBFilesClient\\Test.dbc.\n");
    }
}

} // namespace
} // namespace lumbrix::test
