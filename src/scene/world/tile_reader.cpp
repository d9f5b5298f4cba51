/*
 * Turns a tile's file into plain data in two steps. A walk over the outer chunks gathers the
 * texture names, the MCIN table and the MH2O data; then the ground chunks are read through the
 * table, and the liquids last. The ground waits for the walk because it needs the number of
 * textures.
 */
#include "data/game_text.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/world/chunked_file.h"
#include "scene/world/tile_data.h"

namespace lumbrix {
namespace {

/// Known, and of no use to the walk; MCNK is reached through MCIN.
constexpr std::string_view SkippedChunks[] = {"MVER", "MHDR", "MMDX", "MMID", "MWMO", "MWID",
                                              "MDDF", "MODF", "MCNK", "MFBO", "MTFX"};

void ReadTextureNames(const FileChunk& chunk, std::vector<std::string>& names)
{
    // The last terminator comes off so that no empty name follows it. Layers refer to names by
    // index, so none may be dropped or moved.
    std::string_view text = AsText(chunk.data);
    if (text.ends_with('\0'))
        text.remove_suffix(1);
    for (const std::string_view name : Split(text, '\0'))
        CapitaliseWords(names.emplace_back(name));
}

std::vector<ChunkTableEntry> ReadChunkTable(const FileChunk& chunk)
{
    // The table has either an entry for each chunk or none, which keeps the index into tile.chunks
    // in range.
    if (chunk.size == ChunksPerTile * sizeof(ChunkTableEntry))
        return chunk.records<ChunkTableEntry>();
    Log("Error: wrong MCIN chunk {}.", chunk.size);
    return {};
}

} // namespace

MapTileData ReadMapTile(ByteView file, std::string_view name, bool alphaMaps8Bit)
{
    MapTileData tile;
    std::vector<ChunkTableEntry> table;
    ByteView liquids;
    for (auto chunk = ChunkAt(file, 0); chunk; chunk = ChunkAt(file, chunk->end())) {
        if (chunk->size == 0 || std::ranges::count(SkippedChunks, chunk->id) > 0)
            continue;
        if (chunk->id == "MCIN")
            table = ReadChunkTable(*chunk);
        else if (chunk->id == "MTEX")
            ReadTextureNames(*chunk, tile.textureNames);
        else if (chunk->id == "MH2O")
            liquids = chunk->data;
        else
            Log("No implement tile chunk {} [{}].", chunk->id, chunk->size);
    }

    for (std::size_t i = 0; i < table.size(); ++i) {
        // Such an entry leaves its chunk as it was made, with `present` false.
        if (table[i].offset == 0 || table[i].size == 0)
            continue;
        // Caught inside the loop, so that a damaged chunk stays empty and the others are still
        // read.
        try {
            tile.chunks[i] =
                ReadMapChunk(file, table[i].offset, tile.textureNames.size(), alphaMaps8Bit);
        } catch (const FormatError& error) {
            Log("Error: Chunk {} of {} is damaged: {}.", i, name, error.what());
        }
    }

    // This comes after the ground, because the assignment above replaces a whole chunk and would
    // wipe its liquids.
    auto layers = ReadTileLiquids(liquids, name);
    for (std::size_t i = 0; i < layers.size(); ++i)
        tile.chunks[i].liquidLayers = std::move(layers[i]);
    return tile;
}

} // namespace lumbrix
