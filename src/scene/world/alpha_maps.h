#pragma once

// The maps that say where a chunk's layers and its shadow lie: 64 x 64 texels of one byte, row by
// row. A map whose source ends early comes out empty.

#include "platform/bytes.h"

namespace lumbrix {

inline constexpr int AlphaMapSide = 64;
inline constexpr std::size_t AlphaMapSize = AlphaMapSide * AlphaMapSide;

/// A run of the compressed form begins with its count, with this bit set when one value fills it.
inline constexpr std::uint8_t AlphaFillRun = 0x80;

Bytes DecodeCompressedAlphaMap(ByteView source);
Bytes Decode8BitAlphaMap(ByteView source);
Bytes Decode4BitAlphaMap(ByteView source);
Bytes DecodeShadowMap(ByteView source);

} // namespace lumbrix
