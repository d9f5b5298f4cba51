#include "scene/dxt.h"

#include "platform/byte_reader.h"

#include <algorithm>
#include <array>

namespace lumbrix {
namespace {

/// The texels of a block, row by row.
using Block = std::array<Pixel, DxtBlockSide * DxtBlockSide>;

struct ColourBlock {
    /// Both RGB565.
    std::uint16_t colour0;
    std::uint16_t colour1;
    /// Two bits per texel, the first texel in the lowest.
    std::uint32_t indices;
};
static_assert(sizeof(ColourBlock) == 8);

using AlphaBlock = std::uint64_t;

Pixel Expand565(unsigned colour)
{
    const unsigned red = colour >> 11;
    const unsigned green = colour >> 5 & 0x3F;
    const unsigned blue = colour & 0x1F;
    // Green repeats its top three bits below itself, like the five-bit channels.
    return {static_cast<std::uint8_t>(red << 3 | red >> 2),
            static_cast<std::uint8_t>(green << 2 | green >> 3),
            static_cast<std::uint8_t>(blue << 3 | blue >> 2)};
}

/// The value `step` of `steps` on the way from `from` to `to`, rounded down.
std::uint8_t Between(int from, int to, int step, int steps)
{
    return static_cast<std::uint8_t>(((steps - step) * from + step * to) / steps);
}

Pixel Between(Pixel from, Pixel to, int step, int steps)
{
    return {Between(from.r, to.r, step, steps), Between(from.g, to.g, step, steps),
            Between(from.b, to.b, step, steps)};
}

Block DecodeColours(const ColourBlock& colours, bool mayBeTransparent)
{
    const Pixel first = Expand565(colours.colour0);
    const Pixel second = Expand565(colours.colour1);
    const std::array palette =
        mayBeTransparent && colours.colour0 <= colours.colour1
            ? std::array{first, second, Between(first, second, 1, 2), Pixel{0, 0, 0, 0}}
            : std::array{first, second, Between(first, second, 1, 3), Between(first, second, 2, 3)};

    Block block;
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = palette[colours.indices >> 2 * i & 3];
    return block;
}

Block DecodeDXT1(ByteReader& source)
{
    return DecodeColours(source.read<ColourBlock>(), true);
}

/// Its alpha block has four bits per texel.
Block DecodeDXT3(ByteReader& source)
{
    const auto alphas = source.read<AlphaBlock>();
    Block block = DecodeColours(source.read<ColourBlock>(), false);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i].a = static_cast<std::uint8_t>((alphas >> 4 * i & 0xF) * 17);
    return block;
}

/// Its alpha block has two alphas, then per texel three bits that choose from a ramp between them.
Block DecodeDXT5(ByteReader& source)
{
    const auto alphas = source.read<AlphaBlock>();
    const auto first = static_cast<std::uint8_t>(alphas);
    const auto second = static_cast<std::uint8_t>(alphas >> 8);
    const std::uint64_t indices = alphas >> 16;

    // The shorter ramp leaves the last two entries at 0 and 255.
    std::array<std::uint8_t, 8> palette{first, second, 0, 0, 0, 0, 0, 255};
    const int steps = first > second ? 7 : 5;
    for (int step = 1; step < steps; ++step)
        palette[step + 1] = Between(first, second, step, steps);

    Block block = DecodeColours(source.read<ColourBlock>(), false);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i].a = palette[indices >> 3 * i & 7];
    return block;
}

std::size_t BlocksAlong(int texels)
{
    return (texels + DxtBlockSide - 1) / DxtBlockSide;
}

} // namespace

std::size_t DxtSize(DxtFormat format, int width, int height)
{
    const std::size_t alphaBytes = format == DxtFormat::Dxt1 ? 0 : sizeof(AlphaBlock);
    return BlocksAlong(width) * BlocksAlong(height) * (alphaBytes + sizeof(ColourBlock));
}

void DecompressDxt(Image& destination, ByteView source, DxtFormat format)
{
    const auto decode = format == DxtFormat::Dxt1   ? DecodeDXT1
                        : format == DxtFormat::Dxt3 ? DecodeDXT3
                                                    : DecodeDXT5;
    ByteReader reader(source);
    for (int top = 0; top < destination.height; top += DxtBlockSide) {
        const int rows = std::min(DxtBlockSide, destination.height - top);
        for (int left = 0; left < destination.width; left += DxtBlockSide) {
            const int columns = std::min(DxtBlockSide, destination.width - left);
            const Block block = decode(reader);
            for (int row = 0; row < rows; ++row)
                std::copy_n(&block[row * DxtBlockSide], columns, &destination.at(left, top + row));
        }
    }
}

} // namespace lumbrix
