#include "scene/world/alpha_maps.h"

#include "platform/byte_reader.h"

#include <algorithm>
#include <array>

namespace lumbrix {
namespace {

constexpr std::uint8_t ShadowAlpha = 0x55;

/// The uncompressed forms hold nothing of use in their last row.
void RepeatLastRow(Bytes& map)
{
    const auto lastRow = map.end() - AlphaMapSide;
    std::copy(lastRow - AlphaMapSide, lastRow, lastRow);
}

/// The texels that each value of a byte stands for, when a texel takes `Bits` bits, lowest first.
template <int Bits>
constexpr auto TexelTable(int step)
{
    std::array<std::array<std::uint8_t, 8 / Bits>, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int texel = 0; texel < 8 / Bits; ++texel)
            table[byte][texel] = (byte >> (texel * Bits) & ((1 << Bits) - 1)) * step;
    return table;
}

/// Spreads texels of `Bits` bits to bytes from 0 to `Highest`.
template <int Bits, int Highest>
Bytes Unpack(ByteView source)
{
    static constexpr auto Table = TexelTable<Bits>(Highest / ((1 << Bits) - 1));
    constexpr std::size_t PackedSize = AlphaMapSize * Bits / 8;
    if (source.size() < PackedSize)
        return {};
    Bytes map(AlphaMapSize);
    std::uint8_t* next = map.data();
    for (const std::uint8_t byte : source.first(PackedSize))
        next = std::ranges::copy(Table[byte], next).out;
    return map;
}

} // namespace

Bytes DecodeCompressedAlphaMap(ByteView source)
{
    Bytes map;
    map.reserve(AlphaMapSize);
    ByteReader reader(source);
    while (map.size() < AlphaMapSize && !reader.atEnd()) {
        const auto control = reader.read<std::uint8_t>();
        const bool fills = control & AlphaFillRun;
        const auto count =
            std::min<std::size_t>(control & ~AlphaFillRun, AlphaMapSize - map.size());
        if (reader.remaining() < (fills ? 1 : count))
            break;
        if (fills) {
            map.insert(map.end(), count, reader.read<std::uint8_t>());
        } else {
            const ByteView run = reader.readBytes(count);
            map.insert(map.end(), run.begin(), run.end());
        }
    }
    if (map.size() < AlphaMapSize)
        return {};
    return map;
}

Bytes Decode8BitAlphaMap(ByteView source)
{
    if (source.size() < AlphaMapSize)
        return {};
    Bytes map(source.begin(), source.begin() + AlphaMapSize);
    RepeatLastRow(map);
    return map;
}

Bytes Decode4BitAlphaMap(ByteView source)
{
    Bytes map = Unpack<4, 255>(source);
    if (map.empty())
        return map;
    // Nor does this form in its last column.
    for (std::size_t last = AlphaMapSide - 1; last < AlphaMapSize; last += AlphaMapSide)
        map[last] = map[last - 1];
    RepeatLastRow(map);
    return map;
}

Bytes DecodeShadowMap(ByteView source)
{
    return Unpack<1, ShadowAlpha>(source);
}

} // namespace lumbrix
