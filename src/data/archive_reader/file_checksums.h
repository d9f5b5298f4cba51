#pragma once

#include "platform/bytes.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lumbrix::reader {

using Md5 = std::array<std::uint8_t, 16>;

Md5 Md5Of(ByteView content);

/// What an archive's `(attributes)` keeps of its files, by their index in the file table: a
/// CRC32, an MD5, or both, of each file's content. A zero entry keeps nothing.
struct FileChecksums {
    std::vector<std::uint32_t> crc32;
    std::vector<Md5> md5;

    /// An empty phrase when `content` agrees with what is kept of the file at `index` (its CRC32
    /// where both are kept), or nothing is; else which checksum it disagrees with.
    std::string_view check(std::size_t index, ByteView content) const;
};

/// The checksums of the content of an `(attributes)` file. It holds version 100, its flags, then
/// an array for each kind that the flags name, each with an entry per file. One that is of another
/// version, or whose arrays do not fill it exactly, gives none.
FileChecksums ParseAttributes(ByteView attributes);

} // namespace lumbrix::reader
