/*
 * Checks the BLP reader from single DXT blocks up to whole files. Some files come from the sample
 * builder, some are written through the header structs, and some are laid out byte by byte, so
 * that an error shared by the structs and the reader still shows. Most tests go through Decode,
 * which reads the header, takes the first level and turns it into an image. Edited headers and
 * shortened files then check where the list of levels ends and when a FormatError is due.
 */
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/image_file.h"
#include "sample/blp_builder.h"
#include "scene/blp.h"
#include "support/layout.h"
#include "support/pictures.h"

namespace lumbrix::test {
namespace {

using sample::BlpKind;
using sample::BuildBlp;
using testing::ElementsAre;

// The image is one pixel high, so only the first row of each 4 by 4 block shows: four pixels per
// block.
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

// Two bits per texel, lowest first, so the first row uses the entries 0, 1, 2 and 3 in turn.
constexpr std::uint8_t Indices0123 = 0b11'10'01'00;

TEST(Dxt, TheOrderOfTheColoursChoosesFourColoursOrThreeAndTransparency)
{
    // The first colour is the larger here, so entries 2 and 3 lie at thirds: 170 and 85. In the
    // next block it is the smaller: entry 2 is the middle, 66 of 132, and entry 3 is transparent.
    EXPECT_THAT(DecodeRow({0xFF, 0xFF, 0, 0, Indices0123, 0, 0, 0}, DxtFormat::Dxt1),
                ElementsAre(White, Black, Pixel{170, 170, 170}, Pixel{85, 85, 85}));
    EXPECT_THAT(DecodeRow({0, 0, 0x00, 0x04, Indices0123, 0, 0, 0}, DxtFormat::Dxt1),
                ElementsAre(Black, Pixel{0, 132, 0}, Pixel{0, 66, 0}, Pixel{0, 0, 0, 0}));
}

TEST(Dxt, Dxt3HasFourColoursInAnyOrderAndFourBitsOfAlpha)
{
    // Alpha comes low nibble first: 0x10, 0xF0 gives 0, 1, 0 and 15, each times 17. The first
    // colour, 0, is smaller than the second, 0xF800, which in DXT1 would mean three colours.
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
    // With 255 before 0 the ramp has sevenths: index 2 is 6 * 255 / 7 = 218. With 0 before 255 it
    // has fifths, index 2 being 255 / 5 = 51, and the indices 6 and 7 stand for 0 and 255.
    EXPECT_THAT(AlphasOf(DecodeRow(blocks, DxtFormat::Dxt5, 8)),
                ElementsAre(218, 109, 72, 36, 51, 204, 0, 255));
    EXPECT_THAT(AlphasOf(DecodeRow(blocks, DxtFormat::Dxt5, 6)),
                ElementsAre(218, 109, 72, 36, 51, 204));
}

Image Decode(const Bytes& file)
{
    const BlpFile blp(file);
    Image image;
    // If no level was found, at() throws std::out_of_range, which the tests that expect a
    // FormatError do not accept.
    blp.decode(blp.levels().at(0), image);
    return image;
}

/// A file of one level whose palette begins with one colour.
Bytes HandMadeFile(BlpHeader header, const Bytes& level)
{
    // The level follows the header and palette directly. A JPEG level is placed the same way, with
    // the palette merely in between.
    header.levelOffsets[0] = sizeof(BlpHeader) + sizeof(BlpPalette);
    header.levelSizes[0] = level.size();
    ByteWriter file;
    file.write(header);
    // The fourth byte is not zero, so it would show if it were taken for alpha.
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
        // Six palette indices of 0 go before the alpha plane, one for each of the 3 by 2 texels.
        // At depth 1, the bits 0 and 3 of 0b001001 make texels 0 and 3 opaque; texel 3 starts the
        // second row, so rows are not padded to whole bytes. At depth 4, 0xF0 gives 0 and then 15
        // * 17 = 255. Depth 2 reads as alpha 0 throughout.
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
    // The encoder stores the upright picture from the top, so its first row is taken for the
    // bottom one and the blue lower left corner comes out on top.
    EXPECT_THAT(Decode(HandMadeFile({.type = BlpType::Jpeg}, stream)).at(0, 0), IsColour(Blue));
}

// Changes the header in a copy and leaves the length and all later bytes as they were. As `edit`
// is a plain function pointer, only lambdas without captures fit.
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
    // Each side halves down to 1 at the least: 32x8, 16x4, 8x2, 4x1, 2x1, 1x1.
    ASSERT_EQ(whole.levels().size(), 6u);
    EXPECT_EQ(std::pair(whole.levels()[4].width, whole.levels()[4].height), std::pair(2, 1));

    const auto levels = [&](auto edit) { return BlpFile(Edited(file, edit)).levels().size(); };
    EXPECT_EQ(levels([](BlpHeader& h) { h.hasMipmaps = 0; }), 1u);
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelOffsets[2] = 0; }), 2u);
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelSizes[3] = 0; }), 3u);
    // An offset past the end of the file ends the list before that level, but a size that is too
    // large, as in the next check, does not.
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelOffsets[1] = ~0u; }), 1u);
    EXPECT_EQ(levels([](BlpHeader& h) { h.levelSizes[1] = ~0u; }), 6u);
}

TEST(Blp, RefusesASizeThatTheFileDoesNotBack)
{
    const Bytes file = BuildBlp(Quadrants());
    EXPECT_THROW(Decode(Edited(file, [](BlpHeader& h) { h.width = 0; })), FormatError);
    EXPECT_THROW(Decode(Edited(file, [](BlpHeader& h) { h.width = ~0u; })), FormatError);
    // Even at DXT1's half byte per texel, 8192 by 8192 would take 32 MiB of data.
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
                // Red is the upper left corner, so a shortened file that still decodes must at
                // least have its first texel right.
                EXPECT_THAT(Decode(Bytes(file.begin(), end)).at(0, 0), IsColour(Red));
                ++shown;
            } catch (const FormatError&) {
            }
        }
        // A JPEG stream may be refused at every shorter length; the other kinds must decode at
        // some.
        EXPECT_TRUE(shown > 0 || kind == BlpKind::Jpeg);
    }
}

/// A file laid out by hand at the offsets of the format: the header's fields, then a palette whose
/// entry i is blue 4i + 1, green 4i + 2 and red 4i + 3.
Layout LaidOutBlp(std::uint32_t type, std::array<std::uint8_t, 4> flags, std::uint32_t width,
                  std::uint32_t height,
                  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& levels)
{
    Layout file(148 + 1024);
    // The flags at 8 to 11 are compression, alpha depth, alpha type and mipmaps. The tables of 16
    // offsets and 16 sizes start at 20 and 84, and the palette follows at 148.
    file.put(0, std::string_view("BLP2")).put(4, type).put(12, width).put(16, height);
    for (std::size_t i = 0; i < flags.size(); ++i)
        file.put(8 + i, flags[i]);
    for (std::size_t i = 0; i < levels.size(); ++i)
        file.put(20 + 4 * i, levels[i].first).put(84 + 4 * i, levels[i].second);
    for (std::size_t entry = 0; entry < 256; ++entry) {
        // The values wrap at 256, so the colours repeat from entry 64 on. The tests use entries up
        // to 40, which are all different.
        for (std::size_t part = 0; part < 3; ++part)
            file.put(148 + 4 * entry + part, static_cast<std::uint8_t>(4 * entry + part + 1));
        file.put(148 + 4 * entry + 3, std::uint8_t{0xEE});
    }
    return file;
}

struct LaidOutLevel {
    int width, height;
    /// Where its bytes lie in the file.
    std::size_t offset, size;
    // Stays empty for levels that are not decoded, which is all but the palettised ones.
    std::vector<Pixel> pixels;
    bool operator==(const LaidOutLevel&) const = default;
};

// `format` is compared only when `dxt` is set; in the other cases it is a mere filler.
struct LaidOutCase {
    Layout file;
    bool palettised, dxt;
    DxtFormat format;
    std::vector<LaidOutLevel> levels;
};

// Alpha type 7 stands in all three DXT cases, so it does not decide alone: with depth 8 it gives
// DXT5, with 4 DXT3 and with 1 DXT1. A put of one zero byte near the end makes the file long
// enough for the levels listed.
std::vector<LaidOutCase> LaidOutBlps()
{
    // Alpha depth 8: a level of size 0 ends the list, whatever follows it.
    Layout palettised = LaidOutBlp(1, {1, 8, 3, 1}, 4, 2,
                                   {{0x500, 16}, {0x4A0, 4}, {0x4B0, 2}, {0x4C0, 0}, {0x4D0, 2}});
    std::vector<Pixel> first;
    for (std::uint8_t texel = 0; texel < 8; ++texel) {
        const auto entry = static_cast<std::uint8_t>(40 - texel);
        const auto alpha = static_cast<std::uint8_t>(10 * texel + 10);
        // Eight indices lie at 0x500 and their alphas at 0x508. The first texel has entry 40, so
        // red 163, green 162, blue 161, and alpha 10.
        palettised.put(0x500 + texel, entry).put(0x508 + texel, alpha);
        first.push_back({static_cast<std::uint8_t>(4 * entry + 3),
                         static_cast<std::uint8_t>(4 * entry + 2),
                         static_cast<std::uint8_t>(4 * entry + 1), alpha});
    }
    // Stored from the lowest byte: 01 02 are the entries and A1 A2 their alphas. Entry 1 is blue
    // 5, green 6, red 7, which is the pixel {7, 6, 5, 0xA1}.
    palettised.put(0x4A0, std::uint32_t{0xA2A10201}).put(0x4B0, std::uint16_t{0xB303});
    // The fifth level has data in the file, so only the size 0 of the fourth can end the list.
    palettised.put(0x4D0, std::uint16_t{0});

    // For DXT levels, only where they lie counts here.
    return {
        {palettised,
         true,
         false,
         DxtFormat::Dxt1,
         {{4, 2, 0x500, 16, first},
          {2, 1, 0x4A0, 4, {{7, 6, 5, 0xA1}, {11, 10, 9, 0xA2}}},
          {1, 1, 0x4B0, 2, {{15, 14, 13, 0xB3}}}}},
        // Alpha depth 8 and alpha type 7 make DXT5. Without the mipmap flag, one level counts.
        {LaidOutBlp(1, {2, 8, 7, 0}, 8, 4, {{0x600, 32}, {0x700, 16}}).put(0x7FF, std::uint8_t{0}),
         false,
         true,
         DxtFormat::Dxt5,
         {{8, 4, 0x600, 32, {}}}},
        {LaidOutBlp(1, {2, 4, 7, 1}, 4, 8, {{0x600, 32}, {0x700, 16}}).put(0x7FF, std::uint8_t{0}),
         false,
         true,
         DxtFormat::Dxt3,
         {{4, 8, 0x600, 32, {}}, {2, 4, 0x700, 16, {}}}},
        {LaidOutBlp(1, {2, 1, 7, 1}, 4, 4, {{0x600, 8}}).put(0x607, std::uint8_t{0}),
         false,
         true,
         DxtFormat::Dxt1,
         {{4, 4, 0x600, 8, {}}}},
        // A JPEG stream is the first level as it is stored.
        {LaidOutBlp(0, {}, 0, 0, {{0x600, 0x40}}).put(0x63F, std::uint8_t{0}),
         false,
         false,
         DxtFormat::Dxt1,
         {{0, 0, 0x600, 0x40, {}}}},
    };
}

void ExpectRead(const LaidOutCase& laid)
{
    const BlpFile blp(laid.file.bytes());
    EXPECT_EQ(blp.isPalettised(), laid.palettised);
    EXPECT_EQ(blp.isDxt(), laid.dxt);
    if (laid.dxt) {
        EXPECT_EQ(blp.dxtFormat(), laid.format);
    }
    std::vector<LaidOutLevel> levels;
    for (const BlpLevel& level : blp.levels()) {
        Image image;
        if (laid.palettised)
            blp.decode(level, image);
        // The subtraction gives an offset only because level.data points into the very buffer that
        // bytes() returns, so `laid` must stay alive and unchanged meanwhile.
        levels.push_back({level.width, level.height,
                          static_cast<std::size_t>(level.data.data() - laid.file.bytes().data()),
                          level.data.size(), image.pixels});
    }
    // Comparing whole lists also catches a level too many or too few.
    EXPECT_EQ(levels, laid.levels);
}

TEST(Blp, ReadsEveryFieldAtItsOffset)
{
    for (const LaidOutCase& each : LaidOutBlps())
        ExpectRead(each);
}

} // namespace
} // namespace lumbrix::test
