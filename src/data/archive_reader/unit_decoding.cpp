#include "data/archive_reader/unit_decoding.h"

#include <StormLib.h>
#include <bzlib.h>
#include <zlib.h>

#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace lumbrix::reader {
namespace {

constexpr std::string_view DoesNotDecompress = "does not decompress";
constexpr std::string_view OtherLength = "decompresses to another length than its own";
constexpr std::string_view UnknownCompression = "has an unknown compression";
constexpr std::string_view TooLong = "is stored longer than its content";

/// How many bytes a step wrote into its room, or none when its input is damaged.
using Produced = std::optional<std::size_t>;

enum class Step { Bzip2, Explode, Zlib, Storm, Sparse };

struct ChainStep {
    std::uint8_t bit;
    Step step;
};

/// The compressions of a chain, in the order in which they are undone.
constexpr std::array<ChainStep, 7> Chain{{
    {MPQ_COMPRESSION_BZIP2, Step::Bzip2},
    {MPQ_COMPRESSION_PKWARE, Step::Explode},
    {MPQ_COMPRESSION_ZLIB, Step::Zlib},
    {MPQ_COMPRESSION_HUFFMANN, Step::Storm},
    {MPQ_COMPRESSION_ADPCM_STEREO, Step::Storm},
    {MPQ_COMPRESSION_ADPCM_MONO, Step::Storm},
    {MPQ_COMPRESSION_SPARSE, Step::Sparse},
}};

constexpr std::uint8_t KnownBits = [] {
    std::uint8_t bits = 0;
    for (const ChainStep& step : Chain)
        bits |= step.bit;
    return bits;
}();

Produced Inflate(ByteView input, std::span<std::uint8_t> room)
{
    uLongf length = room.size();
    uLong consumed = input.size();
    // Z_OK only once the stream has ended, its checksum matched and it fitted the room.
    if (uncompress2(room.data(), &length, input.data(), &consumed) != Z_OK)
        return std::nullopt;
    return length;
}

Produced Bunzip(ByteView input, std::span<std::uint8_t> room)
{
    auto length = static_cast<unsigned>(room.size());
    // BZ_OK only once the stream has ended within the room; one that stops short is
    // BZ_UNEXPECTED_EOF, never another call.
    if (BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(room.data()), &length,
                                   const_cast<char*>(reinterpret_cast<const char*>(input.data())),
                                   static_cast<unsigned>(input.size()), 0, 0) != BZ_OK)
        return std::nullopt;
    return length;
}

Produced Explode(ByteView input, std::span<std::uint8_t> room)
{
    // StormLib copies an input as long as its room unchanged, so it must never be given one.
    if (input.size() >= room.size())
        return std::nullopt;
    int length = static_cast<int>(room.size());
    if (SCompExplode(room.data(), &length, const_cast<std::uint8_t*>(input.data()),
                     static_cast<int>(input.size())) == 0 ||
        length < 0 || static_cast<std::size_t>(length) > room.size())
        return std::nullopt;
    return static_cast<std::size_t>(length);
}

using StormDecompression = int(WINAPI*)(void*, int*, void*, int);

/// `input` begins with its compression byte. StormLib copies an input as long as its room
/// unchanged, so such a one is given more room, and what it writes is copied.
Produced StormDecompress(StormDecompression decompress, ByteView input,
                         std::span<std::uint8_t> room, Bytes& wide)
{
    std::span<std::uint8_t> target = room;
    if (input.size() == room.size()) {
        wide.resize(room.size() + 1);
        target = wide;
    }
    int length = static_cast<int>(target.size());
    if (decompress(target.data(), &length, const_cast<std::uint8_t*>(input.data()),
                   static_cast<int>(input.size())) == 0 ||
        length < 0 || static_cast<std::size_t>(length) > room.size())
        return std::nullopt;
    if (target.data() != room.data())
        std::memcpy(room.data(), target.data(), static_cast<std::size_t>(length));
    return static_cast<std::size_t>(length);
}

} // namespace

bool IsSoundSparse(ByteView stream, std::size_t room)
{
    if (stream.size() < 4)
        return false;
    const std::size_t claimed = std::size_t{stream[0]} << 24 | std::size_t{stream[1]} << 16 |
                                std::size_t{stream[2]} << 8 | std::size_t{stream[3]};
    if (claimed > room)
        return false;
    std::size_t made = 0;
    for (std::size_t at = 4; at < stream.size();) {
        const std::uint8_t run = stream[at++];
        // A high bit copies 1 to 128 bytes that follow; else 3 to 130 zeros.
        const std::size_t length = (run & 0x7F) + ((run & 0x80) != 0 ? 1 : 3);
        if ((run & 0x80) != 0) {
            if (length > stream.size() - at)
                return false;
            at += length;
        }
        made += length;
        if (made > claimed)
            return false;
    }
    return made == claimed;
}

std::string_view UnitDecoder::decode(ByteView stored, std::span<std::uint8_t> content,
                                     Packing packing)
{
    if (stored.size() > content.size())
        return TooLong;
    if (stored.size() == content.size()) {
        if (!content.empty())
            std::memcpy(content.data(), stored.data(), content.size());
        return {};
    }
    if (packing == Packing::Compressed)
        return decompress(stored, content);
    const Produced produced = Explode(stored, content);
    if (!produced)
        return DoesNotDecompress;
    return *produced == content.size() ? std::string_view() : OtherLength;
}

std::string_view UnitDecoder::decompress(ByteView stored, std::span<std::uint8_t> content)
{
    if (stored.empty())
        return DoesNotDecompress;
    const std::uint8_t mask = stored[0];
    if (mask == MPQ_COMPRESSION_LZMA) {
        const Produced produced = StormDecompress(SCompDecompress2, stored, content, wide);
        if (!produced)
            return DoesNotDecompress;
        return *produced == content.size() ? std::string_view() : OtherLength;
    }
    if (mask == 0 || (mask & ~KnownBits) != 0)
        return UnknownCompression;

    int left = std::popcount(mask);
    ByteView input = stored.subspan(1);
    std::array<Bytes*, 2> rooms{&first, &second};
    for (const auto& [bit, step] : Chain) {
        if ((mask & bit) == 0)
            continue;
        // Each step has the room of the unit's content, as in StormLib.
        std::span<std::uint8_t> room = content;
        if (--left > 0) {
            rooms[0]->resize(content.size());
            room = *rooms[0];
            std::swap(rooms[0], rooms[1]);
        }
        if (step == Step::Sparse && !IsSoundSparse(input, content.size()))
            return DoesNotDecompress;
        Produced produced;
        if (step == Step::Zlib) {
            produced = Inflate(input, room);
        } else if (step == Step::Bzip2) {
            produced = Bunzip(input, room);
        } else if (step == Step::Explode) {
            produced = Explode(input, room);
        } else {
            prefixed.assign(1, bit);
            prefixed.insert(prefixed.end(), input.begin(), input.end());
            produced = StormDecompress(step == Step::Sparse ? SCompDecompress2 : SCompDecompress,
                                       prefixed, room, wide);
        }
        if (!produced)
            return DoesNotDecompress;
        input = ByteView(room.data(), *produced);
    }
    return input.size() == content.size() ? std::string_view() : OtherLength;
}

} // namespace lumbrix::reader
