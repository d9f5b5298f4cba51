// A stored unit of an archived file, unpacked in this process by the archive reader's own
// decoding, so that the fuzzer sees what its checks cover. The input is the unit's content size
// (two bytes), then the unit as stored, its compression mask first. Only what the reader unpacks
// itself, or checks before StormLib does, is tried: zlib, bzip2 and sparse, alone and in chains.
// The rest StormLib unpacks unchecked, and only in the reader, whose end the program survives.

#include "data/archive_reader/unit_decoding.h"
#include "fuzz/target.h"

#include <StormLib.h>

#include <cstring>
#include <string>

namespace lumbrix::fuzz {
namespace {

constexpr std::uint8_t Ours = MPQ_COMPRESSION_ZLIB | MPQ_COMPRESSION_BZIP2 | MPQ_COMPRESSION_SPARSE;

std::vector<Bytes> Seeds()
{
    std::string text;
    for (unsigned word = 7; text.size() < 4096; word = word * 1103515245 + 12345)
        text += std::to_string(word >> 24) + (word % 5 == 0 ? std::string(40, '\0') : " ");
    text.resize(4096);
    std::vector<Bytes> seeds;
    for (const int mask : {MPQ_COMPRESSION_ZLIB, MPQ_COMPRESSION_BZIP2, MPQ_COMPRESSION_SPARSE,
                           MPQ_COMPRESSION_SPARSE | MPQ_COMPRESSION_ZLIB,
                           MPQ_COMPRESSION_SPARSE | MPQ_COMPRESSION_BZIP2}) {
        Bytes packed(text.size() + 64);
        int length = static_cast<int>(packed.size());
        SCompCompress(packed.data(), &length, text.data(), static_cast<int>(text.size()), mask, 0,
                      0);
        Bytes& seed = seeds.emplace_back(Bytes{0x00, 0x10});
        seed.insert(seed.end(), packed.begin(), packed.begin() + length);
    }
    return seeds;
}

bool Run(ByteView input)
{
    if (input.size() < 3)
        return false;
    const std::size_t size = input[0] | (std::size_t{input[1]} << 8);
    const ByteView stored = input.subspan(2);
    // A mask of zlib and bzip2 alone stands for LZMA.
    if (stored.size() < size && ((stored[0] & ~Ours) != 0 || stored[0] == MPQ_COMPRESSION_LZMA))
        return false;
    static reader::UnitDecoder decoder;
    Bytes content(size);
    return decoder.decode(stored, content, reader::Packing::Compressed).empty();
}

} // namespace

const Target ArchiveUnitTarget{"mpq_unit", Format::Records, Seeds, Run};

} // namespace lumbrix::fuzz
