#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/image_file.h"
#include "sample/blp_builder.h"
#include "scene/blp.h"
#include "support/pictures.h"

namespace lumbrix::test {
namespace {

using sample::BlpKind;
using sample::BuildBlp;
using testing::ElementsAre;

std::vector<Pixel> DecodeRow(const Bytes& blocks, DxtFormat format, int width = 4)
{
    Image image(width, 1);
    DecompressDxt(image, blocks, format);
    return image.pixels;
}

std::vector<int> AlphasOf(const std::vector<Pixel>& pixels)
{
    std::vector<int> alphas(pixels.size());
    std::ranges::transform(pixels, alphas.begin(), &Pixel::a);
    return alphas;
}

constexpr std::uint8_t Indices0123 = 0b11'10'01'00;

TEST(Dxt, TheOrderOfTheColoursChoosesFourColoursOrThreeAndTransparency)
{
    EXPECT_THAT(DecodeRow({0xFF, 0xFF, 0, 0, Indices0123, 0, 0, 0}, DxtFormat::Dxt1),
                ElementsAre(White, Black, Pixel{170, 170, 170}, Pixel{85, 85, 85}));
    EXPECT_THAT(DecodeRow({0, 0, 0x00, 0x04, Indices0123, 0, 0, 0}, DxtFormat::Dxt1),
                ElementsAre(Black, Pixel{0, 132, 0}, Pixel{0, 66, 0}, Pixel{0, 0, 0, 0}));
}

TEST(Dxt, Dxt3HasFourColoursInAnyOrderAndFourBitsOfAlpha)
{
    const Bytes block{0x10, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, Indices0123, 0, 0, 0};
    EXPECT_THAT(DecodeRow(block, DxtFormat::Dxt3),
                ElementsAre(Pixel{0, 0, 0, 0}, Pixel{255, 0, 0, 17}, Pixel{85, 0, 0, 0},
                            Pixel{170, 0, 0, 255}));
}

TEST(Dxt, Dxt5HasALongAndAShortAlphaRamp)
{
    // Each block's first row has the indices 2, 5, 6 and 7; the second block is a partial one.
    const Bytes blocks{255, 0,   0xAA, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0,   255, 0xAA, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_THAT(AlphasOf(DecodeRow(blocks, DxtFormat::Dxt5, 8)),
                ElementsAre(218, 109, 72, 36, 51, 204, 0, 255));
    EXPECT_THAT(AlphasOf(DecodeRow(blocks, DxtFormat::Dxt5, 6)),
                ElementsAre(218, 109, 72, 36, 51, 204));
}

Image Decode(const Bytes& file)
{
    const BlpFile blp(file);
    Image image;
    blp.decode(blp.levels().at(0), image);
    return image;
}

/// A file of one level whose palette begins with one colour.
Bytes HandMadeFile(BlpHeader header, const Bytes& level)
{
    header.levelOffsets[0] = sizeof(BlpHeader) + sizeof(BlpPalette);
    header.levelSizes[0] = level.size();
    ByteWriter file;
    file.write(header);
    file.write(BlpPalette{{{.blue = 1, .green = 2, .red = 3, .unused = 4}}});
    file.writeArray(level);
    return file.take();
}

TEST(Blp, TheAlphaPlaneRunsOnAcrossRowsFromTheLowestBit)
{
    struct Case {
        std::uint8_t depth;
        Bytes plane;
        std::vector<int> alphas;
    };
    for (const auto& [depth, plane, alphas] :
         {Case{0, {}, {255, 255, 255, 255, 255, 255}}, Case{1, {0b001001}, {255, 0, 0, 255, 0, 0}},
          Case{4, {0xF0, 0x21, 0x03}, {0, 255, 17, 34, 51, 0}},
          Case{8, {9, 8, 7, 6, 5, 4}, {9, 8, 7, 6, 5, 4}}, Case{2, {}, {0, 0, 0, 0, 0, 0}}}) {
        Bytes level = plane;
        level.insert(level.begin(), 6, 0);
        const Image image = Decode(HandMadeFile({.type = BlpType::Texels,
                                                 .compression = BlpCompression::Palette,
                                                 .alphaDepth = depth,
                                                 .width = 3,
                                                 .height = 2},
                                                level));
        EXPECT_EQ(AlphasOf(image.pixels), alphas) << int{depth};
        EXPECT_THAT(image.at(2, 1), IsColour({3, 2, 1}, 0));
    }
}

TEST(Blp, AJpegStreamBeginsWithTheBottomRow)
{
    const Bytes stream = EncodeImage(Quadrants(), ImageFormat::Jpeg).value();
    EXPECT_THAT(Decode(HandMadeFile({.type = BlpType::Jpeg}, stream)).at(0, 0), IsColour(Blue));
}

Bytes Edited(const Bytes& file, void (*edit)(BlpHeader&))
{
    auto header = ByteReader(file).at<BlpHeader>(0);
    edit(header);
    ByteWriter edited;
    edited.writeArray(file);
    edited.patch(0, header);
    return edited.take();
}

TEST(Blp, TheLevelsEndAtTheFirstThatIsUnlistedOrUnusable)
{
    const Bytes file = BuildBlp(Quadrants(32, 8), BlpKind::Dxt1);
    const BlpFile whole(file);
    ASSERT_EQ(whole.levels().size(), 6u);
    EXPECT_EQ(std::pair(whole.levels()[4].width, whole.levels()[4].height), std::pair(2, 1));

    const auto levels = [&](auto edit) { return BlpFile(Edited(file, edit)).levels().size(); };
    EXPECT_EQ(levels([](BlpHeader& h) { h.hasMipmaps = 0; }), 1u);
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelOffsets[2] = 0; }), 2u);
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelSizes[3] = 0; }), 3u);
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelOffsets[1] = ~0u; }), 1u);
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelSizes[1] = ~0u; }), 6u);
}

TEST(Blp, RefusesASizeThatTheFileDoesNotBack)
{
    const Bytes file = BuildBlp(Quadrants());
    EXPECT_THROW(Decode(Edited(file, [](BlpHeader& h) { h.width = 0; })), FormatError);
    EXPECT_THROW(Decode(Edited(file, [](BlpHeader& h) { h.width = ~0u; })), FormatError);
    EXPECT_THROW(Decode(Edited(file, [](BlpHeader& h) { h.width = h.height = 8192; })),
                 FormatError);
}

TEST(Blp, ATruncatedFileIsRefusedOrShowsWhatItHolds)
{
    for (const BlpKind kind : {BlpKind::PaletteAlpha4, BlpKind::Dxt5, BlpKind::Jpeg}) {
        const Bytes file = BuildBlp(Quadrants(), kind, false);
        int shown = 0;
        for (auto end = file.begin(); end != file.end(); ++end) {
            try {
                EXPECT_THAT(Decode(Bytes(file.begin(), end)).at(0, 0), IsColour(Red));
                ++shown;
            } catch (const FormatError&) {
            }
        }
        EXPECT_TRUE(shown > 0 || kind == BlpKind::Jpeg);
    }
}

} // namespace
} // namespace lumbrix::test
