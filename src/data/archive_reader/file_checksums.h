#pragma once

#include "platform/bytes.h"

#include <nettle/md5.h>

#include <array>
#include <cstdint>
#include <optional>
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
};

/// Follows the content of one file, piece by piece as it is read, to hold it to what is kept of it.
class ChecksumCheck {
public:
    /// For the file at `index` of the archive's file table. One checksum finds damage as well as
    /// two, and a CRC32 costs a fraction of an MD5, so the CRC32 is taken where both are kept.
    ChecksumCheck(const FileChecksums& kept, std::size_t index);

    void add(ByteView piece);
    /// Once the whole content has been added: an empty phrase when it agrees with what is kept of
    /// the file, or nothing is; else which checksum it disagrees with.
    std::string_view verdict();

private:
    std::optional<std::uint32_t> crc32;
    std::optional<Md5> md5;
    std::uint32_t runningCrc32 = 0;
    md5_ctx runningMd5{};
};

/// The checksums of the content of an `(attributes)` file. It holds version 100, its flags, then
/// an array for each kind that the flags name, each with an entry per file. One that is of another
/// version, or whose arrays do not fill it exactly, gives none.
FileChecksums ParseAttributes(ByteView attributes);

} // namespace lumbrix::reader
