#include "file_edits.h"
#include "sample/adt_builder.h"
#include "sample/chunk_writer.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

Bytes Piece(const Bytes& map, int row, int column, int count)
{
    const auto first = map.begin() + row * AlphaMapSide + column;
    return {first, first + count};
}

TEST(AlphaMapTest, UnpacksEachKindAndMendsItsEdges)
{
    Bytes source(AlphaMapSize, 0x2F);
    source[62 * 32] = 0x10;
    const Bytes four = Decode4BitAlphaMap(source);
    EXPECT_THAT(Piece(four, 0, 60, 4), ElementsAre(255, 34, 255, 255));
    EXPECT_THAT(Piece(four, 63, 0, 2), ElementsAre(0, 17));

    source[62 * 64 + 63] = 9;
    EXPECT_THAT(Piece(Decode8BitAlphaMap(source), 63, 62, 2), ElementsAre(0x2F, 9));
    EXPECT_THAT(Piece(DecodeShadowMap(source), 1, 0, 8), ElementsAre(85, 85, 85, 85, 0, 85, 0, 0));

    // A copy of two, an empty fill, and fills whose last reaches beyond the map.
    Bytes runs{0x02, 7, 8, 0x80, 99};
    for (std::uint8_t value = 1; value <= 33; ++value)
        runs.insert(runs.end(), {0xFF, value});
    const Bytes compressed = DecodeCompressedAlphaMap(runs);
    ASSERT_THAT(compressed, SizeIs(AlphaMapSize));
    EXPECT_THAT(Piece(compressed, 0, 0, 3), ElementsAre(7, 8, 1));
    EXPECT_THAT(Piece(compressed, 2, 0, 2), ElementsAre(1, 2));
    EXPECT_EQ(compressed.back(), 33);

    runs.pop_back();
    for (const auto decode :
         {Decode4BitAlphaMap, Decode8BitAlphaMap, DecodeShadowMap, DecodeCompressedAlphaMap})
        EXPECT_THAT(decode(runs), IsEmpty());
}

TEST(TerrainGridTest, StripsRunInTheirFixedOrder)
{
    const auto whole = BuildChunkStrip();
    ASSERT_THAT(whole, SizeIs(318));
    EXPECT_THAT(std::span(whole).subspan(14, 10), ElementsAre(7, 16, 8, 25, 25, 0, 0, 17, 9, 18));

    const auto holed = BuildStripWithHoles(0x10001);
    ASSERT_THAT(holed, SizeIs(239));
    EXPECT_THAT(std::span(holed).first(9), ElementsAre(2, 19, 3, 20, 4, 21, 21, 19, 19));
    EXPECT_THAT(BuildStripWithHoles(0xFFFF), IsEmpty());
}

class TileReaderTest : public testing::Test {
protected:
    TileReaderTest()
    {
        AdtChunk chunk{.layers = {{0}, {7, Bytes(AlphaMapSize, 0x40), AlphaKind::Compressed}},
                       .shadow = Bytes(AlphaMapSize, 1),
                       .liquidGrid = LevelLiquid(3)};
        chunk.heights[9] = 2;
        description.chunks = {{0, chunk}, {18, chunk}};
        file = BuildAdt(description);
    }

    static MapTileData Read(const Bytes& bytes) { return ReadMapTile(bytes, "T.adt", false); }

    Adt description{.textures = {"tileset\\GRASS.blp", "", "b.blp"}};
    Bytes file;
    LogCapture log;
};

TEST_F(TileReaderTest, ReadsChunksIntoTheProgramsAxes)
{
    file = Edited(file, "MCNK", offsetof(MapChunkHeader, position), Vector3{1000, 2000, 50});
    const MapTileData tile = Read(Edited(file, "MCNR", 0, PackedNormal{-127, 0, 127}));
    EXPECT_THAT(tile.textureNames, ElementsAre("Tileset\\Grass.Blp", "", "B.Blp"));
    EXPECT_EQ(std::ranges::count(tile.chunks, true, &MapChunkData::present), 2);

    const MapChunkData& chunk = tile.chunks[0];
    EXPECT_THAT(chunk.vertices[9], IsNear({15068.75f, 52, 16068.75f}, 0.01f));
    EXPECT_THAT(chunk.vertices[144], IsNear({15100, 50, 16100}, 0.01f));
    EXPECT_THAT(chunk.normals[0], IsNear({0, 1, 1}));
    EXPECT_EQ(chunk.layers.at(0).textureIndex, 0u);
    EXPECT_EQ(chunk.layers.at(1).textureIndex, std::nullopt);
    EXPECT_EQ(chunk.layers[1].alphaMap, Bytes(AlphaMapSize, 0x40));
    EXPECT_EQ(chunk.shadow, Bytes(AlphaMapSize, 85));
    EXPECT_EQ(chunk.liquidGrid.value().maxHeight, 3);
    EXPECT_EQ(log.text, "");
}

TEST_F(TileReaderTest, TheHeaderSettlesWhereAlphaMapsEndButNeverTurnsTheWalkBack)
{
    const Bytes noHeader = Edited(file, "MCNK", offsetof(MapChunkHeader, alphaOffset), 0ull);
    const struct {
        const char* name;
        Bytes file;
        bool hasMap, hasLiquid;
    } cases[] = {
        {"MCAL understates its size", Edited(file, "MCAL", SizeField, 4u), true, true},
        {"MCAL states no size", Edited(file, "MCAL", SizeField, 0u), false, true},
        {"the header points backwards", noHeader, true, true},
        {"both", Edited(noHeader, "MCAL", SizeField, 0u), false, false},
        {"the map lies outside", Edited(file, "MCLY", 24, 60u), false, true},
        {"MCLQ states no size", Edited(file, "MCLQ", SizeField, 0u), true, false},
    };
    for (const auto& [name, bytes, hasMap, hasLiquid] : cases) {
        const MapChunkData chunk = Read(bytes).chunks[0];
        EXPECT_EQ(!chunk.layers.at(1).alphaMap.empty(), hasMap) << name;
        EXPECT_EQ(chunk.liquidGrid.has_value(), hasLiquid) << name;
    }
}

TEST_F(TileReaderTest, DamageIsLoggedAndCostsOnlyWhatItTouches)
{
    const auto renamed = [&](const char* id, std::array<char, 4> reversed) {
        return Edited(file, id, IdField, reversed);
    };
    const struct {
        Bytes file;
        const char* line;
        std::size_t firstLayers, otherLayers;
    } cases[] = {
        {renamed("MHDR", {'Z', 'Y', 'X', 'M'}), "No implement tile chunk MXYZ [64].", 2, 2},
        {renamed("MCSH", {'Z', 'Y', 'X', 'M'}), "No implement mcnk subchunk MXYZ [512].", 2, 2},
        {renamed("MCLY", {'Z', 1, 'X', 'W'}), "initial error, fcc: WX?Z, size: 32, pos: ", 0, 2},
        {Edited(file, "MCIN", 0, 12u), "Error: mcnk main chunk MHDR [64].", 0, 2},
        {Edited(file, "MCVT", 8, INFINITY), "Error: Chunk 0 of T.adt is damaged", 0, 2},
        {Edited(file, "MCVT", SizeField, 40u), "Error: Chunk 0 of T.adt is damaged", 0, 2},
        {Edited(file, "MCIN", SizeField, 4080u), "Error: wrong MCIN chunk 4080.", 0, 0},
    };
    for (const auto& [bytes, line, firstLayers, otherLayers] : cases) {
        log.text.clear();
        const MapTileData tile = Read(bytes);
        EXPECT_THAT(log.text, HasSubstr(line));
        EXPECT_THAT(tile.chunks[0].layers, SizeIs(firstLayers)) << line;
        EXPECT_THAT(tile.chunks[18].layers, SizeIs(otherLayers)) << line;
    }
}

TEST_F(TileReaderTest, WhatADamagedChunkStillGivesCanBeTrusted)
{
    description.chunks.erase(18);
    file = BuildAdt(description);
    const std::size_t start = DataOf(file, "MCNK") + IdField;
    ForEachDamage(Bytes(file.begin() + start, file.end()), 0, [](const Bytes& bytes) {
        MapChunkData chunk;
        try {
            chunk = ReadMapChunk(bytes, 0, 3, false);
        } catch (const FormatError&) {
            return;
        }
        ASSERT_LE(chunk.layers.size(), MostTerrainLayers);
        ASSERT_TRUE(std::ranges::all_of(chunk.vertices, IsFinite));
        for (const TerrainLayer& layer : chunk.layers) {
            ASSERT_LT(layer.textureIndex.value_or(0), 3u);
            ASSERT_EQ(layer.alphaMap.size() % AlphaMapSize, 0u);
        }
    });
}

TEST_F(TileReaderTest, ReadsTheLiquidLayersThatEachFormatHas)
{
    const std::vector<float> heights{1, 2, 3, 4};
    const Bytes depths{5, 6, 7, 8};
    description.chunks[18].liquidLayers = {
        {{.type = 2, .format = 2, .width = 1, .height = 1}, true, {1}, {}, {}, depths},
        {{.type = 5, .format = 0, .width = 1, .height = 1}, false, {}, {}, heights, depths},
        {{.type = 7, .format = 1, .width = 1, .height = 1}, false, {}, {}, heights},
        {{.type = 2, .format = 0, .width = 1, .height = 1}, false, {}, {}, heights},
        {{.type = 5, .format = 0, .width = 255, .height = 255}, true, {0x06}, {}, heights},
    };
    const auto layers = Read(BuildAdt(description)).chunks[18].liquidLayers;
    ASSERT_THAT(layers, SizeIs(5));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layers[i].heights, i == 1 || i == 2 ? heights : std::vector<float>()) << i;
        EXPECT_EQ(layers[i].depths, i <= 1 ? depths : Bytes()) << i;
    }
    EXPECT_THAT(layers[0].mask, ElementsAre(true));
    EXPECT_FALSE(layers[1].hasMask);
    ASSERT_THAT(layers[4].mask, SizeIs(64));
    EXPECT_TRUE(!layers[4].mask[0] && layers[4].mask[1] && layers[4].mask[2]);
    EXPECT_EQ(log.text, "Unknown flag combination: T.adt.\n");
}

TEST_F(TileReaderTest, LiquidLayersCannotOutgrowTheirFileByMuch)
{
    // Every chunk claims endless layers, and every layer the same 256 KiB of heights.
    ByteWriter data;
    data.writeArray(std::vector<TileLiquidHeader>(ChunksPerTile, {3072, UINT32_MAX}));
    data.writeArray(std::vector<TileLiquidRecord>(
        12000, {.type = 7, .format = 1, .width = 255, .height = 255, .heightsOffset = 4}));
    const auto chunks = ReadTileLiquids(data.bytes(), "T.adt");
    EXPECT_LT(chunks[0].size(), 10u);
    EXPECT_THAT(std::span(chunks).subspan(1), Each(IsEmpty()));
}

} // namespace
} // namespace lumbrix::test
