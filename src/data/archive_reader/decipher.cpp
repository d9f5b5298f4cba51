#include "data/archive_reader/decipher.h"

#include <array>
#include <cstring>

namespace lumbrix::reader {
namespace {

/// The archive format's table of 0x500 words, of which the cipher uses the fifth part.
std::array<std::uint32_t, 0x500> MakeCipherTable()
{
    std::array<std::uint32_t, 0x500> table{};
    std::uint32_t seed = 0x00100001;
    const auto next = [&] {
        seed = (seed * 125 + 3) % 0x2AAAAB;
        return seed & 0xFFFF;
    };
    for (std::size_t first = 0; first < 0x100; ++first) {
        for (std::size_t index = first; index < table.size(); index += 0x100) {
            const std::uint32_t high = next() << 16;
            table[index] = high | next();
        }
    }
    return table;
}

const std::array<std::uint32_t, 0x500> CipherTable = MakeCipherTable();

/// Each word is mixed with the key and a seed, and the seed then with the word as it was before
/// enciphering.
void Transform(std::span<std::uint8_t> bytes, std::uint32_t key, bool deciphering)
{
    std::uint32_t seed = 0xEEEEEEEE;
    for (std::size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes.data() + offset, 4);
        seed += CipherTable[0x400 + (key & 0xFF)];
        const std::uint32_t changed = word ^ (key + seed);
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        seed = (deciphering ? changed : word) + seed + (seed << 5) + 3;
        std::memcpy(bytes.data() + offset, &changed, 4);
    }
}

} // namespace

void Decipher(std::span<std::uint8_t> bytes, std::uint32_t key)
{
    Transform(bytes, key, true);
}

void Encipher(std::span<std::uint8_t> bytes, std::uint32_t key)
{
    Transform(bytes, key, false);
}

} // namespace lumbrix::reader
