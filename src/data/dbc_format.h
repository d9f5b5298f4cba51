#pragma once

// The layout of a client table's file: this header, the records, the strings.

#include <array>
#include <cstdint>

namespace lumbrix::dbc {

using Magic = std::array<char, 4>;
inline constexpr Magic DbcMagic{'W', 'D', 'B', 'C'};
inline constexpr Magic Db2Magic{'W', 'D', 'B', '2'};

struct Header {
    Magic magic;
    std::uint32_t recordCount;
    std::uint32_t fieldCount;
    std::uint32_t recordSize;
    std::uint32_t stringSize;
};
static_assert(sizeof(Header) == 20);

inline constexpr std::size_t ColumnSize = 4;

// A DB2 file has more header fields. No flag tells its two header sizes apart: with the short
// one, a known value of the first record lies where the long one would end.
inline constexpr std::size_t Db2HeaderSize = 48;
inline constexpr std::size_t Db2ShortHeaderSize = 32;
inline constexpr std::uint32_t Db2ShortHeaderMark = 6;

} // namespace lumbrix::dbc
