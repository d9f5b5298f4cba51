#include "data/archive_reader/patch_header.h"

#include "platform/byte_reader.h"

namespace lumbrix::reader {
namespace {

constexpr std::uint32_t Tag(const char (&name)[5])
{
    return static_cast<std::uint32_t>(name[0]) | static_cast<std::uint32_t>(name[1]) << 8 |
           static_cast<std::uint32_t>(name[2]) << 16 | static_cast<std::uint32_t>(name[3]) << 24;
}

/// The blocks of a patch's header: "PTCH" with three sizes, "MD5_" with its own size and two
/// MD5s, "XFRM" with its own size and the kind of patch.
constexpr std::size_t Md5BlockSize = 8 + 2 * 16;
constexpr std::size_t XfrmStart = 16 + Md5BlockSize;
constexpr std::size_t HeaderSize = XfrmStart + 12;

} // namespace

std::string_view ReadPatchHeader(ByteView data, std::size_t bound, PatchHeader& header)
{
    if (data.size() < HeaderSize)
        return "has a patch shorter than its header";
    ByteReader reader(data);
    if (reader.read<std::uint32_t>() != Tag("PTCH"))
        return "has a patch without its header";
    // The size of the data once unpacked, for which StormLib takes memory: a difference holds at
    // most the file after it and its control words.
    const auto unpacked = reader.read<std::uint32_t>();
    if (unpacked < data.size() || unpacked - HeaderSize > 2 * bound)
        return "has a patch of another size than its data";
    header.sizeBefore = reader.read<std::uint32_t>();
    header.sizeAfter = reader.read<std::uint32_t>();
    if (reader.read<std::uint32_t>() != Tag("MD5_") || reader.read<std::uint32_t>() != Md5BlockSize)
        return "has a patch without its MD5s";
    reader.skip(16);
    header.md5After = reader.read<Md5>();
    const auto xfrm = reader.read<std::uint32_t>();
    const auto xfrmSize = reader.read<std::uint32_t>();
    const auto kind = reader.read<std::uint32_t>();
    if (xfrm != Tag("XFRM") || xfrmSize != data.size() - XfrmStart)
        return "has a patch of a damaged kind";
    // StormLib copies the file as it was, to the size after the patch: a copy that changed the
    // size would keep bytes of StormLib's own at its end.
    if (kind == Tag("COPY"))
        return header.sizeAfter != header.sizeBefore
                   ? "has a copying patch that changes the file's size"
               : unpacked != data.size() ? "has a patch of another size than its data"
                                         : std::string_view();
    return kind == Tag("BSD0") ? std::string_view() : "has a patch of an unknown kind";
}

} // namespace lumbrix::reader
