/*
 * Pins byte order, padding and bounds checks of the byte writer and reader on a few hand-counted
 * bytes.
 */
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

TEST(ByteWriter, LaysOutNumbersTextsAndPadding)
{
    ByteWriter writer;
    writer.write<std::uint16_t>(0);
    writer.writeBigEndian<std::uint16_t>(0x0304);
    // The last of the three places holds the ending zero, so only "ab" fits.
    writer.writeFixedText("abc", 3);
    writer.align(4, 0xAA);
    writer.patch<std::uint16_t>(0, 0x0201);
    EXPECT_THAT(writer.take(), ElementsAre(1, 2, 3, 4, 'a', 'b', 0, 0xAA));
}

TEST(ByteReader, ReadsUpToTheEndAndNoFurther)
{
    const Bytes bytes = {1, 2, 3, 0, 'a', 'b'};
    ByteReader reader(bytes);
    EXPECT_THAT(reader.readArray<std::uint16_t>(2), ElementsAre(0x0201, 3));
    EXPECT_THROW(reader.read<std::uint32_t>(), FormatError);
    // The failed read must not move the position.
    EXPECT_EQ(reader.remaining(), 2u);

    EXPECT_EQ(reader.stringAt(4), "ab");
    EXPECT_THROW(reader.stringAt(6), FormatError);
    EXPECT_TRUE(reader.arrayAt<float>(1000, 0).empty());
    // With a 64-bit size, this count times 4 wraps round to 4 bytes, which would seem to fit.
    EXPECT_THROW(reader.arrayAt<std::uint32_t>(0, SIZE_MAX / 4 + 2), FormatError);
    EXPECT_THROW(reader.at<std::uint16_t>(SIZE_MAX), FormatError);
}

} // namespace
} // namespace lumbrix::test
