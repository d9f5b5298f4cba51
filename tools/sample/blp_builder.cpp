/*
 * Encodes a picture as a BLP2 file with palette indices, DXT blocks or JPEG data. BuildBlp writes
 * a provisional header and the palette, then encodes one level after another, each shrunk from the
 * one before, and finally patches the header with the offsets and sizes it has gathered. For
 * palette kinds a single Palette, made from the full picture, serves all levels. The DXT kinds cut
 * a level into blocks, which stb_dxt compresses and which are adjusted where alpha needs it.
 */
#include "sample/blp_builder.h"

#include "platform/byte_writer.h"
#include "platform/image_codecs.h"
#include "scene/blp.h"

#include <stb_dxt.h>

#include <array>
#include <unordered_map>

namespace lumbrix::sample {
namespace {

struct Layout {
    BlpCompression compression;
    std::uint8_t alphaDepth = 0;
    std::uint8_t alphaType = 0;
};

/// In the order of `BlpKind`.
constexpr std::array<Layout, 9> Layouts{{
    {BlpCompression::Palette, 0},
    {BlpCompression::Palette, 1},
    {BlpCompression::Palette, 4},
    {BlpCompression::Palette, 8},
    {BlpCompression::Dxt, 0},
    {BlpCompression::Dxt, 1},
    {BlpCompression::Dxt, 8, 1},
    {BlpCompression::Dxt, 8, BlpInterpolatedAlpha},
    {},
}};

constexpr int HalfOpaque = 128;

/// The alphas with `depth` bits each, the first in the lowest bits.
Bytes PackAlphas(std::span<const Pixel> pixels, unsigned depth)
{
    // Rounds up to whole bytes. The depth has to divide 8, so that no alpha straddles two bytes.
    Bytes plane((pixels.size() * depth + 7) / 8);
    // With depth 4, alphas 0xF0 and 0x30 give the byte 0x3F; with depth 1, 128 and more give a 1.
    // Depth 0 leaves the plane empty, and the loop must not touch it.
    for (std::size_t i = 0, bit = 0; depth > 0 && i < pixels.size(); ++i, bit += depth)
        plane[bit / 8] |= pixels[i].a >> (8 - depth) << bit % 8;
    return plane;
}

// Leaves alpha out, as the palette holds only colours. The root is not needed to find the nearest
// one.
int SquaredDistance(Pixel a, Pixel b)
{
    const auto square = [](int n) { return n * n; };
    return square(a.r - b.r) + square(a.g - b.g) + square(a.b - b.b);
}

/// Up to 256 of a picture's colours.
class Palette {
public:
    /// Merges ever larger cubes of the colour space until few enough are left.
    explicit Palette(const Image& image)
    {
        // Ends at 6 lost bits at the latest: each channel then has 4 values left, which makes 64
        // cubes at most.
        for (int lostBits = 0; !gather(image, lostBits);)
            ++lostBits;
    }

    BlpPalette entries() const
    {
        // Entries beyond the colours found stay zero.
        BlpPalette palette{};
        std::ranges::transform(colours, palette.begin(), [](Pixel colour) {
            return BlpColour{colour.b, colour.g, colour.r};
        });
        return palette;
    }

    std::uint8_t indexOf(Pixel pixel)
    {
        // Colours of the full picture are already known. Shrinking blends new ones, whose cube may
        // be missing: the first such pixel searches for the nearest colour, and the result then
        // holds for its whole cube.
        const auto [entry, isNew] = indices.try_emplace(Cube(pixel, cubeBits));
        if (isNew)
            entry->second = static_cast<std::uint8_t>(
                std::ranges::min_element(colours, {},
                                         [&](Pixel c) { return SquaredDistance(c, pixel); }) -
                colours.begin());
        return entry->second;
    }

private:
    static int Cube(Pixel pixel, int bits)
    {
        // With 4 lost bits, (0x12, 0x34, 0x56) and (0x1F, 0x30, 0x5A) both give 0x010305 and count
        // as one colour.
        return pixel.r >> bits << 16 | pixel.g >> bits << 8 | pixel.b >> bits;
    }

    // Tries one cube size, starting afresh. The first pixel met in a cube becomes its colour.
    // Returns false as soon as there are more cubes than palette entries.
    bool gather(const Image& image, int lostBits)
    {
        cubeBits = lostBits;
        colours.clear();
        indices.clear();
        for (const Pixel& pixel : image.pixels) {
            if (!indices.try_emplace(Cube(pixel, cubeBits), colours.size()).second)
                continue;
            // The cube just added may have an index that does not fit a byte, but this attempt is
            // dropped here and the next one clears the map.
            if (colours.size() == std::tuple_size_v<BlpPalette>)
                return false;
            colours.push_back(pixel);
        }
        return true;
    }

    int cubeBits = 0;
    std::vector<Pixel> colours;
    std::unordered_map<int, std::uint8_t> indices;
};

void WritePalettised(ByteWriter& file, const Image& image, Palette& palette, unsigned alphaDepth)
{
    // All indices of a level come first, then its alphas as one plane.
    for (const Pixel& pixel : image.pixels)
        file.write(palette.indexOf(pixel));
    file.writeArray(PackAlphas(image.pixels, alphaDepth));
}

using Block = std::array<Pixel, DxtBlockSide * DxtBlockSide>;

// Has the memory layout of a compressed colour block, since stb_dxt writes straight into it: two
// colours, then 2 bits for each texel, the first in the lowest.
struct ColourBlock {
    std::array<std::uint16_t, 2> colours;
    std::uint32_t indices;
};

ColourBlock CompressColours(Block block)
{
    // stb_dxt detects a block of one colour by comparing whole texels, so differing alphas would
    // hide it. The block is passed by value, and the caller keeps its alphas.
    for (Pixel& texel : block)
        texel.a = 255;
    ColourBlock result{};
    stb_compress_dxt_block(reinterpret_cast<unsigned char*>(&result), &block.front().r, 0,
                           STB_DXT_NORMAL);
    return result;
}

/// With its colours in ascending order a block has one colour between them, and transparency.
ColourBlock CutOut(ColourBlock opaque, const Block& block)
{
    constexpr std::uint32_t Between = 2;
    constexpr std::uint32_t Transparent = 3;
    if (std::ranges::all_of(block, [](Pixel texel) { return texel.a >= HalfOpaque; }))
        return opaque;

    // Swapping the two colours selects the mode with transparency, so the indices have to follow:
    // 0 and 1 trade places, and 2 and 3, the two blends of the opaque mode, both become the single
    // one between. Index 3 is then free for texels below half opacity.
    ColourBlock result{{opaque.colours[1], opaque.colours[0]}, 0};
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::uint32_t index = opaque.indices >> 2 * i & 3;
        const std::uint32_t swapped = index < Between ? 1 - index : Between;
        result.indices |= (block[i].a < HalfOpaque ? Transparent : swapped) << 2 * i;
    }
    return result;
}

void WriteBlock(ByteWriter& file, const Block& block, BlpKind kind)
{
    if (kind == BlpKind::Dxt5) {
        // stb_dxt writes the 8 bytes of alpha and the 8 of colour together here.
        std::array<unsigned char, 16> compressed{};
        stb_compress_dxt_block(compressed.data(), &block.front().r, 1, STB_DXT_NORMAL);
        file.write(compressed);
        return;
    }
    // 16 alphas of 4 bits make the 8 bytes that precede the colours.
    if (kind == BlpKind::Dxt3)
        file.writeArray(PackAlphas(block, 4));
    const ColourBlock colours = CompressColours(block);
    file.write(kind == BlpKind::Dxt1Alpha1 ? CutOut(colours, block) : colours);
}

void WriteDxt(ByteWriter& file, const Image& image, BlpKind kind)
{
    for (int top = 0; top < image.height; top += DxtBlockSide) {
        for (int left = 0; left < image.width; left += DxtBlockSide) {
            Block block;
            // Blocks reaching past the picture repeat its last column and row: at width 6 the
            // second block takes columns 4, 5, 5, 5. A level of one pixel still fills a whole
            // block.
            for (int i = 0; i < std::ssize(block); ++i)
                block[i] = image.at(std::min(left + i % DxtBlockSide, image.width - 1),
                                    std::min(top + i / DxtBlockSide, image.height - 1));
            WriteBlock(file, block, kind);
        }
    }
}

} // namespace

Bytes BuildBlp(const Image& image, BlpKind kind, bool mipmaps)
{
    const Layout layout = Layouts[static_cast<std::size_t>(kind)];
    const bool jpeg = kind == BlpKind::Jpeg;
    BlpHeader header{.signature = {'B', 'L', 'P', '2'},
                     .type = jpeg ? BlpType::Jpeg : BlpType::Texels,
                     .compression = layout.compression,
                     .alphaDepth = layout.alphaDepth,
                     .alphaType = layout.alphaType,
                     .hasMipmaps = mipmaps && !jpeg,
                     .width = static_cast<std::uint32_t>(image.width),
                     .height = static_cast<std::uint32_t>(image.height)};
    const bool palettised = layout.compression == BlpCompression::Palette;
    // The other kinds get a palette without colours, which is still written below and keeps its
    // place in the file.
    Palette palette(palettised ? image : Image());

    ByteWriter file;
    // Only holds the place, as the level offsets and sizes are not known yet.
    file.write(header);
    file.write(palette.entries());
    Image level = image;
    for (std::size_t i = 0; i < BlpMaxLevels; ++i) {
        header.levelOffsets[i] = static_cast<std::uint32_t>(file.size());
        if (jpeg)
            file.writeArray(EncodeJpeg(Flipped(level)));
        else if (palettised)
            WritePalettised(file, level, palette, layout.alphaDepth);
        else
            WriteDxt(file, level, kind);
        header.levelSizes[i] = static_cast<std::uint32_t>(file.size()) - header.levelOffsets[i];

        // A picture of 8 by 2 gives levels of 8x2, 4x1, 2x1 and 1x1. Without mipmaps the loop ends
        // after the first.
        if (!header.hasMipmaps || level.pixels.size() <= 1)
            break;
        // A side that has reached 1 stays there while the other goes on halving.
        level = Resampled(level, std::max(level.width / 2, 1), std::max(level.height / 2, 1));
    }
    file.patch(0, header);
    return file.take();
}

} // namespace lumbrix::sample
