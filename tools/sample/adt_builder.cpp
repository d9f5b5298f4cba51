/*
 * Turns a plain tile description into the bytes of a terrain file. Each map chunk and the liquid
 * data are built as separate byte strings, which BuildAdt wraps in chunks. Headers and offset
 * tables come before the data they describe, so they are first written blank and patched once the
 * offsets are known. An offset is therefore read from the writer just before its target is
 * written, and it matters which start it counts from: the file, the chunk or the chunk's data.
 */
#include "sample/adt_builder.h"

#include "sample/chunk_writer.h"
#include "scene/world/chunked_file.h"

namespace lumbrix::sample {
namespace {

constexpr std::uint32_t Version = 18;
constexpr std::size_t TileHeaderSize = 64;

/// Equal texels become a fill; the others are copied up to the next equal pair.
Bytes Compress(ByteView map)
{
    ByteWriter out;
    while (!map.empty()) {
        // The window stays below AlphaFillRun so that a count never touches the bit that marks a
        // fill.
        const ByteView window = BytesFrom(map, 0, AlphaFillRun - 1);
        const auto pair = std::ranges::adjacent_find(window);
        // 5 5 5 7 8 8 becomes a fill of three 5s, a copy of the single 7 and a fill of two 8s.
        // Without any pair the whole window is copied. The count is never 0, because a pair at the
        // very start counts as a fill, so the loop always advances.
        const bool fills = pair == window.begin();
        const auto end =
            fills ? std::ranges::find_if(window, [&](auto t) { return t != *pair; }) : pair;
        const auto count = static_cast<std::uint8_t>(end - window.begin());
        out.write<std::uint8_t>(fills ? count | AlphaFillRun : count);
        out.writeArray(window.first(fills ? 1 : count));
        map = map.subspan(count);
    }
    return out.take();
}

Bytes EncodeAlphaMap(const AdtLayer& layer)
{
    const Bytes& map = layer.alphaMap;
    if (layer.kind != AlphaKind::FourBit)
        return layer.kind == AlphaKind::Compressed ? Compress(map) : map;
    // Two texels share a byte, the first in the low half, each keeping its top four bits: 0x12 and
    // 0xAB give 0xA1.
    Bytes packed(map.size() / 2);
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = map[2 * i] >> 4 | (map[2 * i + 1] & 0xF0);
    return packed;
}

Bytes EncodeShadow(const Bytes& shadow)
{
    // Texel 10 becomes bit 2 of byte 1. The size is rounded down, so the texel count has to be a
    // multiple of 8.
    Bytes packed(shadow.size() / 8);
    for (std::size_t i = 0; i < shadow.size(); ++i)
        if (shadow[i] != 0)
            packed[i / 8] |= 1 << (i % 8);
    return packed;
}

void WriteNormals(ChunkWriter& out, const PerVertex<Vector3>& normals)
{
    const auto pack = [](float v) {
        return static_cast<std::int8_t>(std::lround(v * PackedNormal::Unit));
    };
    PerVertex<PackedNormal> packed;
    std::ranges::transform(normals, packed.begin(), [&](Vector3 n) {
        // The program's (x, y, z) is stored as (-z, -x, y), so a normal of (0, 1, 0) ends up in
        // the third component.
        return PackedNormal{pack(-n.z), pack(-n.x), pack(n.y)};
    });
    out.chunk("MCNR", packed);
    // The padding follows the chunk and is not part of the data handed to it.
    out.fill(PackedNormal::ChunkSize - sizeof packed);
}

/// The data of one MCNK.
Bytes BuildChunk(const AdtChunk& chunk, Vector3 position)
{
    ChunkWriter alphaMaps;
    std::vector<TerrainLayerRecord> layers;
    for (const AdtLayer& layer : chunk.layers) {
        // Taken before the map is appended, so it counts from the start of the MCAL data. A layer
        // without a map appends nothing and shares its offset with the next layer; only the flag
        // tells them apart.
        TerrainLayerRecord record{.textureIndex = layer.texture, .alphaOffset = alphaMaps.offset()};
        if (!layer.alphaMap.empty())
            record.flags |= TerrainLayerRecord::HasAlphaMap;
        if (layer.kind == AlphaKind::Compressed)
            record.flags |= TerrainLayerRecord::Compressed;
        layers.push_back(record);
        alphaMaps.writeArray(EncodeAlphaMap(layer));
    }

    MapChunkHeader header{.flags = chunk.flags, .holes = chunk.holes, .position = position};
    ChunkWriter out;
    out.fill(sizeof header);
    out.chunk("MCVT", chunk.heights);
    WriteNormals(out, chunk.normals);
    out.chunk("MCLY", layers);
    if (!chunk.shadow.empty())
        out.chunk("MCSH", EncodeShadow(chunk.shadow));
    // `out` starts after the MCNK chunk header, but this offset counts from that header, hence the
    // added size. It has to be read right before MCAL is written.
    header.alphaOffset = sizeof(ChunkHeader) + out.offset();
    header.alphaSize = sizeof(ChunkHeader) + alphaMaps.offset();
    out.chunk("MCAL", alphaMaps.bytes());
    if (chunk.liquidGrid)
        out.chunkOfOne("MCLQ", *chunk.liquidGrid);
    out.patch(0, header);
    return out.take();
}

/// The data of MH2O.
Bytes BuildLiquids(const Adt& tile)
{
    ChunkWriter out;
    out.fill(ChunksPerTile * sizeof(TileLiquidHeader));
    for (const auto& [index, chunk] : tile.chunks) {
        std::vector<TileLiquidRecord> records;
        for (const TileLiquidLayer& layer : chunk.liquidLayers) {
            // The record is kept back until the mask, heights and depths are written, since it
            // holds their offsets.
            TileLiquidRecord& record = records.emplace_back(layer);
            if (layer.hasMask) {
                record.maskOffset = out.offset();
                out.write(layer.maskBytes);
            }
            if (!layer.heights.empty() || !layer.depths.empty())
                record.heightsOffset = out.offset();
            out.writeArray(layer.heights);
            out.writeArray(layer.depths);
        }
        // The records follow next, so the current offset is where they start. A chunk without
        // liquid layers keeps its blank header.
        if (!records.empty())
            out.patch(index * sizeof(TileLiquidHeader),
                      TileLiquidHeader{out.offset(), static_cast<std::uint32_t>(records.size())});
        out.writeArray(records);
    }
    return out.take();
}

} // namespace

Bytes BuildAdt(const Adt& tile)
{
    ChunkWriter out;
    out.chunkOfOne("MVER", Version);
    out.chunk("MHDR", Bytes(TileHeaderSize));
    // Where the entries of MCIN begin, past its chunk header. Chunks that the tile lacks keep a
    // blank entry.
    const std::size_t table = out.size() + sizeof(ChunkHeader);
    out.chunk("MCIN", std::vector<ChunkTableEntry>(ChunksPerTile));

    ByteWriter names;
    for (const std::string& name : tile.textures)
        names.writeZeroTerminated(name);
    out.chunk("MTEX", names.bytes());
    out.chunk("MH2O", BuildLiquids(tile));

    for (const auto& [index, chunk] : tile.chunks) {
        // Rows and columns count over the whole map: on tile 32, 48 the index ChunksPerSide + 1 is
        // column 32 * ChunksPerSide + 1 and row 48 * ChunksPerSide + 1. The row sets the first
        // coordinate of the position and the column the second, both falling as they grow.
        const int column = tile.tileX * ChunksPerSide + index % ChunksPerSide;
        const int row = tile.tileY * ChunksPerSide + index / ChunksPerSide;
        const std::uint32_t start = out.offset();
        out.chunk("MCNK",
                  BuildChunk(chunk, {MapMiddle - row * ChunkSide, MapMiddle - column * ChunkSide}));
        out.patch(table + index * sizeof(ChunkTableEntry),
                  ChunkTableEntry{start, out.offset() - start});
    }
    return out.take();
}

LiquidGrid LevelLiquid(float height)
{
    LiquidGrid grid{height, height};
    for (auto& row : grid.vertices)
        for (LiquidGrid::Vertex& vertex : row)
            vertex.height = height;
    return grid;
}

} // namespace lumbrix::sample
