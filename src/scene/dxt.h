#pragma once

// S3TC blocks decoded in software, for a GL that cannot take them as they are.

#include "platform/bytes.h"
#include "platform/image.h"

namespace lumbrix {

/// The values are the GL's names for the formats.
enum class DxtFormat : unsigned { Dxt1 = 0x83F1, Dxt3 = 0x83F2, Dxt5 = 0x83F3 };

inline constexpr int DxtBlockSide = 4;

/// The bytes of a picture; a partial block at the right or bottom edge is stored whole.
std::size_t DxtSize(DxtFormat format, int width, int height);

/// Fills `destination`, whose size is that of the picture. Throws `FormatError` when `source` is
/// shorter than `DxtSize`.
void DecompressDxt(Image& destination, ByteView source, DxtFormat format);

} // namespace lumbrix
