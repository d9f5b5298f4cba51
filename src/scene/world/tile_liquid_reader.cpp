/*
 * Reads the liquid layers of a tile from its MH2O data. Each chunk has a header that points to a
 * run of layer records, and each record points on to a mask and to heights or depths. Offsets
 * count from the start of the data, and each is checked before it is followed. A part that does
 * not fit is left empty, while its layer is kept.
 */
#include "platform/log.h"
#include "scene/world/chunked_file.h"
#include "scene/world/tile_data.h"

namespace lumbrix {
namespace {

/// What follows a layer's heights offset: first the heights, then the depths.
struct LiquidFormat {
    std::uint16_t type, format;
    bool hasHeights, hasDepths;
};

constexpr LiquidFormat LiquidFormats[] = {
    {.type = 2, .format = 2, .hasDepths = true},
    {.type = 5, .format = 0, .hasHeights = true, .hasDepths = true},
    {.type = 7, .format = 1, .hasHeights = true},
};

/// Chunks may share their layers' bytes, so what is read can outgrow MH2O. This much more covers
/// several full layers on every chunk, and stops a small file from asking for gigabytes.
constexpr std::size_t SharedBytesAllowed = 1 << 20;

void ReadMask(const ByteReader& reader, TileLiquidLayer& layer)
{
    // 3 x 3 cells need 9 bits and so 2 bytes; cell 8 is then the lowest bit of byte 1. The 8 bytes
    // of maskBytes set the limit at 64 cells.
    const auto bits = std::min<std::size_t>(layer.width * layer.height, 8 * layer.maskBytes.size());
    const std::size_t size = (bits + 7) / 8;
    // An offset of 0 means no mask, and one that leads outside the data is treated alike.
    layer.hasMask = layer.maskOffset != 0 && reader.holds(layer.maskOffset, size);
    if (!layer.hasMask)
        return;
    std::ranges::copy(reader.bytesAt(layer.maskOffset, size), layer.maskBytes.begin());
    for (std::size_t bit = 0; bit < bits; ++bit)
        layer.mask.push_back(layer.maskBytes[bit / 8] >> (bit % 8) & 1);
}

void ReadCorners(const ByteReader& reader, std::string_view name, TileLiquidLayer& layer)
{
    const auto* format = std::ranges::find_if(LiquidFormats, [&](const LiquidFormat& known) {
        return known.type == layer.type && known.format == layer.format;
    });
    // Type and format must both match, since together they tell what the bytes are. Otherwise the
    // layer stays without heights and depths.
    if (format == std::end(LiquidFormats)) {
        Log("Unknown flag combination: {}.", name);
        return;
    }
    // 8 x 8 cells have 81 corners. Their heights take 324 bytes, so the depths start 324 after
    // heightsOffset, or right at it when the format has no heights.
    const std::size_t corners = (layer.width + 1) * (layer.height + 1);
    std::size_t offset = layer.heightsOffset;
    if (format->hasHeights) {
        if (reader.holds<float>(offset, corners))
            layer.heights = reader.arrayAt<float>(offset, corners);
        offset += corners * sizeof(float);
    }
    if (format->hasDepths && reader.holds(offset, corners))
        layer.depths = reader.arrayAt<std::uint8_t>(offset, corners);
}

} // namespace

std::vector<std::vector<TileLiquidLayer>> ReadTileLiquids(ByteView data, std::string_view name)
{
    const ByteReader reader(data);
    // There is an entry for each chunk whatever the data holds, so callers can match them by
    // index.
    std::vector<std::vector<TileLiquidLayer>> chunks(ChunksPerTile);
    std::size_t bytesRead = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const auto header = PaddedRecordAt<TileLiquidHeader>(data, i * sizeof(TileLiquidHeader));
        for (std::size_t n = 0; n < header.layerCount; ++n) {
            const std::size_t offset = header.layersOffset + n * sizeof(TileLiquidRecord);
            // Records follow one another, so after one that does not fit, no later one can. This
            // also ends the loop early when layerCount is far too large.
            if (!reader.holds<TileLiquidRecord>(offset, 1))
                break;
            TileLiquidLayer layer{reader.at<TileLiquidRecord>(offset)};
            ReadMask(reader, layer);
            if (layer.heightsOffset != 0)
                ReadCorners(reader, name, layer);

            bytesRead += sizeof(TileLiquidRecord) + layer.heights.size() * sizeof(float) +
                         layer.depths.size();
            // The sum runs over the whole tile: 1,000 bytes of data allow 1,049,576. The layer
            // that exceeds it is dropped, and those before it are kept.
            if (bytesRead > data.size() + SharedBytesAllowed) {
                Log("Error: The liquids of {} are damaged.", name);
                return chunks;
            }
            chunks[i].push_back(std::move(layer));
        }
    }
    return chunks;
}

} // namespace lumbrix
