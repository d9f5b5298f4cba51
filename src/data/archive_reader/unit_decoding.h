#pragma once

#include "platform/bytes.h"

#include <span>
#include <string_view>

namespace lumbrix::reader {

/// How the units of a file (its sectors, or its single unit) are packed.
enum class Packing { Compressed, Imploded };

/// Unpacks the stored units of files. A unit stored as long as its content is its content; a
/// shorter one is unpacked, zlib and bzip2 by their own libraries, and what StormLib alone knows
/// (Huffman, ADPCM, PKWARE, LZMA, sparse) by StormLib, whose results are checked.
class UnitDecoder {
public:
    /// Fills `content`, whose size is the unit's own, from `stored`. Returns an empty phrase when
    /// every byte of `content` came out of `stored`; else what is wrong, such as "does not
    /// decompress".
    std::string_view decode(ByteView stored, std::span<std::uint8_t> content, Packing packing);

private:
    std::string_view decompress(ByteView stored, std::span<std::uint8_t> content);

    // Room that is used again from one unit to the next: the results of the steps of a chain, an
    // input with its compression byte before it, and StormLib's output where it needs more room.
    Bytes first;
    Bytes second;
    Bytes prefixed;
    Bytes wide;
};

/// Whether a sparse stream (its size, then runs of zeros and of copied bytes) makes exactly the
/// size that it claims, at most `room`, from runs that lie wholly within it. StormLib copies past
/// the end of a run that claims more than the stream holds.
bool IsSoundSparse(ByteView stream, std::size_t room);

} // namespace lumbrix::reader
