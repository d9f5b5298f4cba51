/*
 * Takes the checksums out of an archive's attributes and holds a file's content to them.
 * `ParseAttributes` fills the `FileChecksums` from which a `ChecksumCheck` picks at most one sum
 * for its file; `add` then takes the pieces in order, and `verdict` compares at the end. Where
 * nothing is kept, or the attributes cannot be parsed, there is nothing to compare and the content
 * passes.
 */
#include "data/archive_reader/file_checksums.h"

#include "platform/byte_reader.h"

#include <StormLib.h>
#include <zlib.h>

#include <algorithm>
#include <optional>

namespace lumbrix::reader {
namespace {

/// How many files arrays of `entrySize` bytes each, followed by a bit each when `patchBits`,
/// describe in `size` bytes exactly.
std::optional<std::size_t> EntriesIn(std::size_t size, std::size_t entrySize, bool patchBits)
{
    // No array of whole entries is named, so there is no count to work out.
    if (entrySize == 0)
        return std::nullopt;
    const auto bytesFor = [&](std::size_t count) {
        return count * entrySize + (patchBits ? (count + 7) / 8 : 0);
    };
    // Counted in bits: 42 bytes of CRC32s with patch bits give 336 / 33 = 10 files, and 10 * 4 + 2
    // is 42 again.
    const std::size_t estimate = size * 8 / (entrySize * 8 + (patchBits ? 1 : 0));
    for (const std::size_t count : {estimate, estimate + 1}) {
        if (bytesFor(count) == size)
            return count;
    }
    return std::nullopt;
}

} // namespace

Md5 Md5Of(ByteView content)
{
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, content.size(), content.data());
    Md5 digest{};
    md5_digest(&context, digest.size(), digest.data());
    return digest;
}

ChecksumCheck::ChecksumCheck(const FileChecksums& kept, std::size_t index)
{
    constexpr Md5 None{};
    // An index past the array counts as nothing kept, just as a zero does, and the MD5 is tried
    // next.
    if (index < kept.crc32.size() && kept.crc32[index] != 0)
        crc32 = kept.crc32[index];
    else if (index < kept.md5.size() && kept.md5[index] != None)
        md5 = kept.md5[index];
    if (md5)
        md5_init(&runningMd5);
}

void ChecksumCheck::add(ByteView piece)
{
    // The `::` reaches zlib's function, which the member of the same name hides.
    if (crc32)
        runningCrc32 = ::crc32(runningCrc32, piece.data(), static_cast<uInt>(piece.size()));
    if (md5)
        md5_update(&runningMd5, piece.size(), piece.data());
}

std::string_view ChecksumCheck::verdict()
{
    if (crc32 && runningCrc32 != *crc32)
        return "does not match its CRC32";
    Md5 digest{};
    // Taking the digest resets the running MD5, so the verdict can be asked for only once.
    if (md5)
        md5_digest(&runningMd5, digest.size(), digest.data());
    if (md5 && digest != *md5)
        return "does not match its MD5";
    return {};
}

FileChecksums ParseAttributes(ByteView attributes)
{
    constexpr std::size_t HeaderSize = 8;
    ByteReader reader(attributes);
    if (!reader.holds(0, HeaderSize) || reader.read<std::uint32_t>() != MPQ_ATTRIBUTES_V1)
        return {};
    const auto flags = reader.read<std::uint32_t>();
    const bool crc = (flags & MPQ_ATTRIBUTE_CRC32) != 0;
    const bool times = (flags & MPQ_ATTRIBUTE_FILETIME) != 0;
    const bool md5 = (flags & MPQ_ATTRIBUTE_MD5) != 0;
    const std::optional<std::size_t> count =
        EntriesIn(reader.remaining(), (crc ? 4 : 0) + (times ? 8 : 0) + (md5 ? 16 : 0),
                  (flags & MPQ_ATTRIBUTE_PATCH_BIT) != 0);
    if (!count)
        return {};
    FileChecksums checksums;
    if (crc)
        checksums.crc32 = reader.readArray<std::uint32_t>(*count);
    // The times lie between the CRC32s and the MD5s and must be passed over to reach the latter.
    if (times)
        reader.skip(*count * 8);
    if (md5)
        checksums.md5 = reader.readArray<Md5>(*count);
    return checksums;
}

} // namespace lumbrix::reader
