/*
 * Reads one MCNK of a map tile into a `MapChunkData`. `ReadMapChunk` checks the identifier, fills
 * in the header and the base corner and then lets `SubChunkWalk` go through the sub-chunks, which
 * fill in the rest. Their order in the file matters: the alpha maps are decoded with the records
 * that MCLY left behind, so an MCAL that comes before MCLY yields none. A chunk that is not there
 * comes back without `present`.
 */
#include "platform/log.h"
#include "scene/world/alpha_maps.h"
#include "scene/world/chunked_file.h"
#include "scene/world/tile_data.h"

namespace lumbrix {
namespace {

constexpr std::string_view SkippedSubChunks[] = {"MCRF", "MCSE", "MCCV"};

/// Walks the sub-chunks of one MCNK. The sizes that they state are not always true, so each step
/// says where the next begins; that is always further on.
class SubChunkWalk {
public:
    SubChunkWalk(ByteView tileFile, std::size_t chunkStart, std::size_t textures, bool eightBit,
                 MapChunkData& result)
        : file(tileFile), start(chunkStart), textureCount(textures), alphaMaps8Bit(eightBit),
          chunk(result)
    {
    }

    void run(std::size_t position, std::size_t end)
    {
        while (position < end) {
            const std::optional<FileChunk> sub = ChunkAt(file, position);
            if (!sub || (sub->size != 0 && !sub->id.starts_with('M'))) {
                const auto header = PaddedRecordAt<ChunkHeader>(file, position);
                Log("Error: mcnk chunk initial error, fcc: {}, size: {}, pos: {}, size: {}.",
                    header.id(), header.size, position + sizeof header, file.size());
                return;
            }
            position = sub->size == 0 ? stepOverEmpty(*sub) : read(*sub);
        }
    }

private:
    // No end lies above it, so returning it stops the loop in `run`.
    static constexpr std::size_t Finished = SIZE_MAX;

    std::size_t stepOverEmpty(const FileChunk& sub) const
    {
        // An `alphaSize` of 8 covers just the identifier and the size, so MCAL is empty indeed.
        // With any other value its stated size is doubted and the header decides, unless MCLQ
        // comes straight after it.
        if (sub.id == "MCAL" && chunk.header.alphaSize != sizeof(ChunkHeader)) {
            const bool liquidFollows = PaddedRecordAt<ChunkHeader>(file, sub.offset).id() == "MCLQ";
            return liquidFollows ? Finished : endOfAlphaMaps(sub);
        }
        return sub.id == "MCLQ" ? Finished : sub.end();
    }

    std::size_t read(const FileChunk& sub)
    {
        if (sub.id == "MCVT") {
            readHeights(sub);
        } else if (sub.id == "MCNR") {
            readNormals(sub);
            return sub.offset + PackedNormal::ChunkSize;
        } else if (sub.id == "MCLY") {
            readLayers(sub);
        } else if (sub.id == "MCAL") {
            const std::size_t end = endOfAlphaMaps(sub);
            readAlphaMaps(BytesFrom(file, sub.offset, end - sub.offset));
            return end;
        } else if (sub.id == "MCSH") {
            chunk.shadow = DecodeShadowMap(sub.data);
        } else if (sub.id == "MCLQ") {
            readLiquid(sub);
            return Finished;
        } else if (std::ranges::count(SkippedSubChunks, sub.id) == 0) {
            Log("No implement mcnk subchunk {} [{}].", sub.id, sub.size);
        }
        return sub.end();
    }

    /// Where MCAL and the header disagree the header is right, unless it points backwards.
    std::size_t endOfAlphaMaps(const FileChunk& sub) const
    {
        const MapChunkHeader& header = chunk.header;
        // With a chunk at 1000, an `alphaOffset` of 500 and an `alphaSize` of 2056 this is 3556:
        // the data begins at 1508 and 2048 bytes follow, whatever size MCAL states.
        const std::size_t stated = start + header.alphaOffset + header.alphaSize;
        const bool agree = sub.size + sizeof(ChunkHeader) == header.alphaSize;
        return agree || stated < sub.offset ? sub.end() : stated;
    }

    void readHeights(const FileChunk& sub)
    {
        const auto heights = ByteReader(sub.data).at<PerVertex<float>>(0);
        const PerVertex<Vector2>& places = ChunkVertexPlaces();
        for (std::size_t i = 0; i < heights.size(); ++i) {
            chunk.vertices[i] = {chunk.baseX + places[i].x * CellSide, chunk.baseY + heights[i],
                                 chunk.baseZ + places[i].y * CellSide};
            // An infinite or undefined height would spread into the chunk's bounds. Nothing here
            // catches the exception, so it ends `ReadMapChunk`.
            if (!IsFinite(chunk.vertices[i]))
                throw FormatError("a vertex is not a number");
        }
    }

    void readNormals(const FileChunk& sub)
    {
        const auto packed = PaddedRecordAt<PerVertex<PackedNormal>>(file, sub.offset);
        std::ranges::transform(packed, chunk.normals.begin(), [](PackedNormal n) {
            constexpr float Unit = PackedNormal::Unit;
            // Turns the file's axes into the program's: (0, 0, 127) points straight up and becomes
            // (0, 1, 0).
            return Vector3{-n.y / Unit, n.z / Unit, -n.x / Unit};
        });
    }

    void readLayers(const FileChunk& sub)
    {
        // Kept in step with `chunk.layers`, index for index, because `readAlphaMaps` uses one
        // index for both.
        records = sub.records<TerrainLayerRecord>(MostTerrainLayers);
        chunk.layers.clear();
        for (const TerrainLayerRecord& record : records) {
            TerrainLayer& layer = chunk.layers.emplace_back();
            if (record.textureIndex < textureCount)
                layer.textureIndex = record.textureIndex;
            if (record.flags & TerrainLayerRecord::Animated)
                layer.animFlags = record.flags;
        }
    }

    void readAlphaMaps(ByteView maps)
    {
        const auto decodePlain = alphaMaps8Bit ? Decode8BitAlphaMap : Decode4BitAlphaMap;
        // The first layer gets no alpha map, whatever its flags.
        for (std::size_t i = 1; i < records.size(); ++i) {
            const TerrainLayerRecord& record = records[i];
            if (!(record.flags & TerrainLayerRecord::HasAlphaMap))
                continue;
            // Reaches to the end of MCAL, as the record states no length; an offset outside gives
            // no bytes and so an empty map.
            const ByteView source = BytesFrom(maps, record.alphaOffset);
            chunk.layers[i].alphaMap = record.flags & TerrainLayerRecord::Compressed
                                           ? DecodeCompressedAlphaMap(source)
                                           : decodePlain(source);
        }
    }

    void readLiquid(const FileChunk& sub)
    {
        // Read from the file and not from `sub.data`, so a stated size that is too small does not
        // cut the grid.
        const auto grid = PaddedRecordAt<LiquidGrid>(file, sub.offset);
        // `MapChunk` takes this height into its bounds and uses it where a vertex states none, so
        // without a finite one the liquid is dropped.
        if (std::isfinite(grid.maxHeight))
            chunk.liquidGrid = grid;
    }

    ByteView file;
    std::size_t start;
    std::size_t textureCount;
    bool alphaMaps8Bit;
    MapChunkData& chunk;
    /// One for each of the chunk's layers.
    std::vector<TerrainLayerRecord> records;
};

} // namespace

MapChunkData ReadMapChunk(ByteView file, std::size_t offset, std::size_t textureCount,
                          bool alphaMaps8Bit)
{
    MapChunkData chunk;
    const auto outer = PaddedRecordAt<ChunkHeader>(file, offset);
    if (outer.id() != "MCNK" || outer.size == 0) {
        Log("Error: mcnk main chunk {} [{}].", outer.id(), outer.size);
        return chunk;
    }

    const std::size_t dataStart = offset + sizeof outer;
    chunk.present = true;
    chunk.header = ByteReader(file).at<MapChunkHeader>(dataStart);
    chunk.areaId = chunk.header.areaId;
    chunk.baseX = MapMiddle - chunk.header.position.y;
    chunk.baseY = chunk.header.position.z;
    chunk.baseZ = MapMiddle - chunk.header.position.x;
    // The walk gets `offset` and not `dataStart`, because `alphaOffset` counts from the
    // identifier.
    SubChunkWalk(file, offset, textureCount, alphaMaps8Bit, chunk)
        .run(dataStart + sizeof(MapChunkHeader), dataStart + outer.size);
    return chunk;
}

} // namespace lumbrix
