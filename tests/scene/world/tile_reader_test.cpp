/*
 * Feeds hand-made and deliberately damaged tile files to the readers and checks the plain data
 * that comes back, without drawing anything. One tile is laid out byte by byte, so that its
 * offsets do not depend on the sample builder; the fixture's tile comes from BuildAdt and is then
 * altered in place with Edited. Together the tests fix three things: where fields lie, how file
 * axes turn into the program's, and how far damage may spread. Alpha maps, triangle strips and the
 * tile-wide liquids are also tested through their own functions.
 */
#include "file_edits.h"
#include "sample/adt_builder.h"
#include "sample/chunk_writer.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using namespace std::string_view_literals;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Copies a stretch of one row of a decoded map. The map must be complete, since the position is
// computed without a check.
Bytes Piece(const Bytes& map, int row, int column, int count)
{
    const auto first = map.begin() + row * AlphaMapSide + column;
    return {first, first + count};
}

TEST(AlphaMapTest, UnpacksEachKindAndMendsItsEdges)
{
    // One source serves three decoders, which take different amounts of it: 32 bytes to a row at
    // four bits, 64 at eight bits and 8 for the shadow's single bits.
    Bytes source(AlphaMapSize, 0x2F);
    source[62 * 32] = 0x10;
    const Bytes four = Decode4BitAlphaMap(source);
    // The low half of a byte comes first and is multiplied by 17, so 0x2F gives 255 and 34. The
    // last column would be 34, but it repeats column 62 and is 255.
    EXPECT_THAT(Piece(four, 0, 60, 4), ElementsAre(255, 34, 255, 255));
    // The last row repeats row 62, whose first byte was set to 0x10: low half 0, high half 1 * 17.
    EXPECT_THAT(Piece(four, 63, 0, 2), ElementsAre(0, 17));

    source[62 * 64 + 63] = 9;
    // With eight bits the last row is still a copy of row 62, but the last column keeps its own
    // value, here the 9.
    EXPECT_THAT(Piece(Decode8BitAlphaMap(source), 63, 62, 2), ElementsAre(0x2F, 9));
    // Bits are read from the lowest up. 0x2F is 00101111 in binary, which gives four set texels, a
    // clear one, a set one and two clear ones; a set bit becomes 85.
    EXPECT_THAT(Piece(DecodeShadowMap(source), 1, 0, 8), ElementsAre(85, 85, 85, 85, 0, 85, 0, 0));

    // A copy of two, an empty fill, and fills whose last reaches beyond the map.
    Bytes runs{0x02, 7, 8, 0x80, 99};
    // A fill of 0xFF repeats its value 127 times. Two copied texels and 32 fills make 2 + 32 * 127
    // = 4066, so the last fill finds room for 30 texels and its rest must be cut off.
    for (std::uint8_t value = 1; value <= 33; ++value)
        runs.insert(runs.end(), {0xFF, value});
    const Bytes compressed = DecodeCompressedAlphaMap(runs);
    ASSERT_THAT(compressed, SizeIs(AlphaMapSize));
    EXPECT_THAT(Piece(compressed, 0, 0, 3), ElementsAre(7, 8, 1));
    // Texel 128 is the last of the first fill, which covers 2 to 128. Runs pass over the ends of
    // rows without stopping.
    EXPECT_THAT(Piece(compressed, 2, 0, 2), ElementsAre(1, 2));
    EXPECT_EQ(compressed.back(), 33);

    // Now the last fill lacks its value. The 70 bytes left are also too few for the other three
    // kinds, and each decoder answers with an empty map instead of a partial one.
    runs.pop_back();
    for (const auto decode :
         {Decode4BitAlphaMap, Decode8BitAlphaMap, DecodeShadowMap, DecodeCompressedAlphaMap})
        EXPECT_THAT(decode(runs), IsEmpty());
}

TEST(TerrainGridTest, StripsRunInTheirFixedOrder)
{
    const auto whole = BuildChunkStrip();
    // Each of the 8 rows of cells takes two strips of 18 indices, and two repeated indices join
    // one strip to the next: 16 * 18 + 15 * 2 = 318.
    ASSERT_THAT(whole, SizeIs(318));
    // The first strip ends in 7, 16, 8, 25. The pair 25, 0 makes triangles without area, and the
    // second strip starts with 0, 17, 9, 18. Outer vertices come nine to a row and inner ones
    // eight, so the next outer row starts at 17.
    EXPECT_THAT(std::span(whole).subspan(14, 10), ElementsAre(7, 16, 8, 25, 25, 0, 0, 17, 9, 18));

    // The low 16 bits cover the whole chunk, as 0xFFFF leaves nothing. Bit 16 must therefore be
    // ignored, and bit 0 removes the first square, which makes the strip start at vertex 2 with 19
    // = 17 + 2 below it.
    const auto holed = BuildStripWithHoles(0x10001);
    ASSERT_THAT(holed, SizeIs(239));
    EXPECT_THAT(std::span(holed).first(9), ElementsAre(2, 19, 3, 20, 4, 21, 21, 19, 19));
    EXPECT_THAT(BuildStripWithHoles(0xFFFF), IsEmpty());
}

/// One chunk, the 18th, with every part that a chunk may have, and the liquid of the 34th, each
/// field at the offset that the format gives it and holding a value of its own.
Bytes LaidOutTile()
{
    ChunkRun subChunks;
    Layout heights;
    // A chunk has 145 heights, so index 144 is the last and brings the data to 580 bytes. Index 9
    // is the first inner vertex.
    heights.put(0, 1.f).put(9 * 4, 2.f).put(144 * 4, 3.f);
    subChunks.add("MCVT", heights);
    // Three signed bytes for each vertex, and padding that the stated size leaves out.
    subChunks.add("MCNR", Layout(448).put(0, std::int8_t{127}).put(1, std::int8_t{-127}), 435);
    // Each layer: its texture, its flags (animated, with an alpha map, a compressed one), where its
    // alpha map is, and four bytes of nothing.
    const std::uint32_t layers[3][4] = {
        {2, 0xC0, 0, 0x31}, {0, 0x100, 5, 0x32}, {1, 0x300, 2053, 0x33}};
    Layout layerRecords;
    // Four words make a record, so word / 4 picks the layer and word % 4 the field in it.
    for (int word = 0; word < 12; ++word)
        layerRecords.put(4 * word, layers[word / 4][word % 4]);
    subChunks.add("MCLY", layerRecords);
    subChunks.add("MCSH", Layout(512).put(0, std::uint8_t{0x05}));
    // A map of four bits to the texel at 5, and one of runs at 2053: a copy of two, then fills.
    Layout alphaMaps(2053 + 3);
    // The four-bit map takes 2048 bytes from offset 5, so the next one can start right behind it
    // at 2053. The odd start shows that no alignment is assumed.
    alphaMaps.put(5, std::uint8_t{0x21}).put(2053, "\x02\x09\x08"sv);
    for (int run = 0; run < 33; ++run)
        alphaMaps.put(alphaMaps.size(), "\xFF\x40"sv);
    // The place of the data is kept because the chunk header has to point at it. With the
    // sub-chunks before it this is 1628, which gives the header's 8 + 128 + 1628 - 8 = 1756.
    const std::size_t alphaData = subChunks.add("MCAL", alphaMaps);
    subChunks.add("MCLQ", Layout(720)
                              .put(0, -2.f)                       // lowest
                              .put(4, 3.f)                        // highest
                              .put(8 + 8, std::uint16_t{200})     // the second vertex: its shade,
                              .put(8 + 10, std::uint16_t{0xABCD}) // two bytes of nothing,
                              .put(8 + 12, 2.75f)                 // and its height
                              .put(8 + 81 * 8 + 8 + 2, std::uint8_t{0x08})); // tile (2, 1) is dry

    // The header's offsets count from MCNK's identifier, and the alpha maps' size holds MCAL's.
    Layout chunk;
    chunk
        .put(0, 0x14u)                                   // flags
        .put(36, std::uint32_t(8 + 128 + alphaData - 8)) // where MCAL is
        .put(40, std::uint32_t(8 + alphaMaps.size()))    // and its size
        .put(52, 77u)                                    // area
        .put(60, 0x0101u)                                // holes
        .put(104, 1000.f)                                // position
        .put(108, 2000.f)
        .put(112, 50.f)
        .put(128, AsText(subChunks.bytes()));

    // The table of 256 entries with 12 bytes each ends at 3072, where the one layer record starts.
    // Offsets count from the start of this data, not from the file.
    Layout liquids(256 * 12);
    liquids
        .put(33 * 12, 3072u)         // where its layers are
        .put(33 * 12 + 4, 1u)        // how many
        .put(33 * 12 + 8, 0x777u)    // where their attributes are
        .put(3072, std::uint16_t{5}) // type
        .put(3074, std::uint16_t{0}) // format: heights and depths
        .put(3076, -1.5f)            // lowest
        .put(3080, 2.5f)             // highest
        .put(3084, 0x01020403u)      // x and y offset, width, height
        .put(3088, 3096u)            // mask
        .put(3092, 3100u)            // heights, then depths
        .put(3096, std::uint8_t{0x02});
    // Two tiles by one have 3 * 2 = 6 corners. Their heights take 24 bytes from 3100, so the
    // depths, one byte each, follow at 3124.
    for (int corner = 0; corner < 6; ++corner)
        liquids.put(3100 + 4 * corner, 0.5f * (corner + 1))
            .put(3124 + corner, std::uint8_t(11 + corner));

    ChunkRun tile;
    tile.add("MVER", Layout().put(0, 18u));
    const std::size_t table = tile.add("MCIN", Layout(256 * 16));
    tile.add("MTEX", Layout().put(0, "a.blp\0b.blp\0c.blp\0"sv));
    tile.add("MH2O", liquids);
    const std::size_t chunkStart = tile.add("MCNK", chunk) - 8;
    // The table can be filled only now that the chunk's place is known. It points at the
    // identifier, which is why 8 was taken off the start of the data.
    tile.put(table + 17 * 16, std::uint32_t(chunkStart)).put(table + 17 * 16 + 4, 4242u);
    return tile.bytes();
}

TEST(TileLayoutTest, TheReaderFindsEveryFieldWhereTheFormatPutsIt)
{
    const LogCapture log;
    const MapTileData tile = ReadMapTile(LaidOutTile(), "T.adt", false);
    EXPECT_EQ(log.text, "");
    EXPECT_THAT(tile.textureNames, ElementsAre("A.Blp", "B.Blp", "C.Blp"));
    // Exactly one chunk may count as present. The liquid of index 33 comes from another part of
    // the file and does not make that chunk present.
    ASSERT_EQ(std::ranges::count(tile.chunks, true, &MapChunkData::present), 1);
    const MapChunkData& chunk = tile.chunks[17];
    ASSERT_TRUE(chunk.present);

    EXPECT_EQ(chunk.header.flags, 0x14u);
    EXPECT_EQ(chunk.header.holes, 0x0101u);
    EXPECT_EQ(chunk.header.alphaOffset, 1756u);
    // The alpha data is 2053 + 3 + 33 * 2 = 2122 bytes long, and the 8 bytes before it are counted
    // in.
    EXPECT_EQ(chunk.header.alphaSize, 2130u);
    EXPECT_EQ(chunk.areaId, 77);
    // The file's second coordinate becomes x and its first becomes z, both subtracted from
    // 17066.666: 17066.666 - 2000 = 15066.666 and 17066.666 - 1000 = 16066.666. The third is the
    // height.
    EXPECT_THAT((Vector3{chunk.baseX, chunk.baseY, chunk.baseZ}),
                IsNear({15066.666f, 50, 16066.666f}, 0.01f));
    EXPECT_THAT(chunk.vertices[0], IsNear({15066.666f, 51, 16066.666f}, 0.01f));
    // An inner vertex sits half a cell in from the outer ones, 33.3333 / 16 = 2.0833 along both
    // axes. Heights are added to the chunk's 50.
    EXPECT_THAT(chunk.vertices[9], IsNear({15068.75f, 52, 16068.75f}, 0.01f));
    EXPECT_THAT(chunk.vertices[144], IsNear({15100, 53, 16100}, 0.01f));
    // Normals change axes in the same way: x is minus the file's second byte, z is minus the
    // first, and 127 stands for a length of 1.
    EXPECT_THAT(chunk.normals[0], IsNear({1, 0, -1}));

    ASSERT_THAT(chunk.layers, SizeIs(3));
    EXPECT_EQ(chunk.layers[0].textureIndex, 2u);
    EXPECT_EQ(chunk.layers[1].textureIndex, 0u);
    EXPECT_EQ(chunk.layers[2].textureIndex, 1u);
    EXPECT_EQ(chunk.layers[0].animFlags, 0xC0u);
    // The bits that describe the alpha map, 0x100 and 0x200, must not reach the animation flags. A
    // sum of zero proves it for both layers.
    EXPECT_EQ(chunk.layers[1].animFlags + chunk.layers[2].animFlags, 0u);
    EXPECT_THAT(chunk.layers[0].alphaMap, IsEmpty());
    EXPECT_THAT(Piece(chunk.layers[1].alphaMap, 0, 0, 2), ElementsAre(17, 34));
    EXPECT_THAT(Piece(chunk.layers[2].alphaMap, 0, 0, 3), ElementsAre(9, 8, 0x40));
    EXPECT_THAT(Piece(chunk.shadow, 0, 0, 4), ElementsAre(85, 0, 85, 0));

    ASSERT_TRUE(chunk.liquidGrid);
    const LiquidGrid& grid = *chunk.liquidGrid;
    EXPECT_EQ(grid.minHeight, -2);
    EXPECT_EQ(grid.maxHeight, 3);
    EXPECT_EQ(grid.vertices[0][1].shade, 200);
    EXPECT_EQ(grid.vertices[0][1].height, 2.75f);
    // The grid is indexed by row and then column, so tile (2, 1) is at [1][2]. The mirrored place
    // is checked to catch swapped indices.
    EXPECT_EQ(grid.tileFlags[1][2], 0x08);
    EXPECT_EQ(grid.tileFlags[2][1], 0);

    ASSERT_THAT(tile.chunks[33].liquidLayers, SizeIs(1));
    const TileLiquidLayer& liquid = tile.chunks[33].liquidLayers[0];
    EXPECT_EQ(liquid.type, 5);
    EXPECT_EQ(liquid.format, 0);
    EXPECT_EQ(liquid.minHeight, -1.5f);
    EXPECT_EQ(liquid.maxHeight, 2.5f);
    EXPECT_THAT((std::array{liquid.xOffset, liquid.yOffset, liquid.width, liquid.height}),
                ElementsAre(3, 4, 2, 1));
    EXPECT_EQ(liquid.maskOffset, 3096u);
    EXPECT_EQ(liquid.heightsOffset, 3100u);
    // The mask has one bit for each tile, lowest first, so 0x02 hides the first tile and shows the
    // second.
    EXPECT_THAT(liquid.mask, ElementsAre(false, true));
    EXPECT_THAT(liquid.heights, ElementsAre(0.5f, 1, 1.5f, 2, 2.5f, 3));
    EXPECT_THAT(liquid.depths, ElementsAre(11, 12, 13, 14, 15, 16));
}

class TileReaderTest : public testing::Test {
protected:
    TileReaderTest()
    {
        // Texture 7 lies beyond the three names on purpose, and chunks 0 and 18 are equal, so a
        // test can damage the first and use the other as a control.
        AdtChunk chunk{.layers = {{0}, {7, Bytes(AlphaMapSize, 0x40), AlphaKind::Compressed}},
                       .shadow = Bytes(AlphaMapSize, 1),
                       .liquidGrid = LevelLiquid(3)};
        chunk.heights[9] = 2;
        description.chunks = {{0, chunk}, {18, chunk}};
        file = BuildAdt(description);
    }

    static MapTileData Read(const Bytes& bytes) { return ReadMapTile(bytes, "T.adt", false); }

    // Kept beside the finished file so that a test can change it and build again.
    Adt description{.textures = {"tileset\\GRASS.blp", "", "b.blp"}};
    Bytes file;
    LogCapture log;
};

TEST_F(TileReaderTest, ReadsChunksIntoTheProgramsAxes)
{
    // Edited changes the first match, so both edits fall on chunk 0 and leave chunk 18 as it was.
    file = Edited(file, "MCNK", offsetof(MapChunkHeader, position), Vector3{1000, 2000, 50});
    const MapTileData tile = Read(Edited(file, "MCNR", 0, PackedNormal{-127, 0, 127}));
    EXPECT_THAT(tile.textureNames, ElementsAre("Tileset\\Grass.Blp", "", "B.Blp"));
    EXPECT_EQ(std::ranges::count(tile.chunks, true, &MapChunkData::present), 2);

    const MapChunkData& chunk = tile.chunks[0];
    EXPECT_THAT(chunk.vertices[9], IsNear({15068.75f, 52, 16068.75f}, 0.01f));
    EXPECT_THAT(chunk.vertices[144], IsNear({15100, 50, 16100}, 0.01f));
    EXPECT_THAT(chunk.normals[0], IsNear({0, 1, 1}));
    EXPECT_EQ(chunk.layers.at(0).textureIndex, 0u);
    // An index beyond the names becomes no texture at all, but the layer keeps its place and its
    // alpha map.
    EXPECT_EQ(chunk.layers.at(1).textureIndex, std::nullopt);
    EXPECT_EQ(chunk.layers[1].alphaMap, Bytes(AlphaMapSize, 0x40));
    EXPECT_EQ(chunk.shadow, Bytes(AlphaMapSize, 85));
    EXPECT_EQ(chunk.liquidGrid.value().maxHeight, 3);
    EXPECT_EQ(log.text, "");
}

TEST_F(TileReaderTest, TheHeaderSettlesWhereAlphaMapsEndButNeverTurnsTheWalkBack)
{
    // The eight zero bytes clear alphaOffset and also alphaSize, which stands right behind it.
    const Bytes noHeader = Edited(file, "MCNK", offsetof(MapChunkHeader, alphaOffset), 0ull);
    // The header and MCAL each say where the alpha maps end. When the header's end is usable the
    // walk goes on from there, so MCLQ is found even if MCAL states 0. With both useless, the walk
    // takes map bytes for chunks and the liquid is lost. In the MCLY case, byte 24 is the map
    // offset of the second record, 16 + 8.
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
    // The four letters are given as they stand in the file, backwards, so Z, Y, X, M is reported
    // as MXYZ.
    const auto renamed = [&](const char* id, std::array<char, 4> reversed) {
        return Edited(file, id, IdField, reversed);
    };
    // The last two numbers are the layers expected in chunks 0 and 18. Unknown names are skipped
    // at no cost, a broken name or height loses its own chunk, and a table of 4080 bytes, one
    // entry short of 4096, loses both. Entry 0 set to 12 leads to MHDR, since MVER fills the first
    // 12 bytes.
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
        // The log gathers over the whole test, so without this a line from an earlier case could
        // satisfy a later one.
        log.text.clear();
        const MapTileData tile = Read(bytes);
        EXPECT_THAT(log.text, HasSubstr(line));
        EXPECT_THAT(tile.chunks[0].layers, SizeIs(firstLayers)) << line;
        EXPECT_THAT(tile.chunks[18].layers, SizeIs(otherLayers)) << line;
    }
}

TEST_F(TileReaderTest, WhatADamagedChunkStillGivesCanBeTrusted)
{
    // With a single chunk left, the bytes from its identifier to the end of the file hold no
    // second chunk, and the many damaged copies stay small.
    description.chunks.erase(18);
    file = BuildAdt(description);
    const std::size_t start = DataOf(file, "MCNK") + IdField;
    ForEachDamage(Bytes(file.begin() + start, file.end()), 0, [](const Bytes& bytes) {
        MapChunkData chunk;
        try {
            // Refusing the data with FormatError is a valid outcome. Any other exception fails the
            // test.
            chunk = ReadMapChunk(bytes, 0, 3, false);
        } catch (const FormatError&) {
            return;
        }
        // ASSERT returns from the lambda alone, so the walk over the remaining damage goes on
        // after a failure.
        ASSERT_LE(chunk.layers.size(), MostTerrainLayers);
        ASSERT_TRUE(std::ranges::all_of(chunk.vertices, IsFinite));
        for (const TerrainLayer& layer : chunk.layers) {
            // A missing index is taken as 0 and passes; one that is present must name one of the 3
            // textures passed to the reader.
            ASSERT_LT(layer.textureIndex.value_or(0), 3u);
            // An empty map passes as well as a full one, but a partly filled one does not.
            ASSERT_EQ(layer.alphaMap.size() % AlphaMapSize, 0u);
        }
    });
}

TEST_F(TileReaderTest, ReadsTheLiquidLayersThatEachFormatHas)
{
    const std::vector<float> heights{1, 2, 3, 4};
    const Bytes depths{5, 6, 7, 8};
    // One tile has four corners, hence four heights and four depths. Format 2 brings depths alone,
    // 0 both and 1 heights without depths. The fourth layer joins type 2 to format 0 and is
    // expected to give neither, and the last claims 256 * 256 corners that its data does not hold.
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
    // The claimed 255 by 255 tiles are cut to the 8 by 8 that a chunk has. Of 0x06 the bits 1 and
    // 2 are set, so the first tile is hidden.
    ASSERT_THAT(layers[4].mask, SizeIs(64));
    EXPECT_TRUE(!layers[4].mask[0] && layers[4].mask[1] && layers[4].mask[2]);
    EXPECT_EQ(log.text, "Unknown flag combination: T.adt.\n");
}

TEST_F(TileReaderTest, LiquidLayersCannotOutgrowTheirFileByMuch)
{
    // Every chunk claims endless layers, and every layer the same 256 KiB of heights.
    ByteWriter data;
    // The 256 headers take 3072 bytes, so the records start right behind them. All chunks point at
    // the same records.
    data.writeArray(std::vector<TileLiquidHeader>(ChunksPerTile, {3072, UINT32_MAX}));
    // 256 * 256 heights of four bytes are 262144 bytes, which do fit into the 291072 bytes of the
    // file. Each layer is valid by itself, so a bounds check alone would let 12000 copies through
    // for each chunk.
    data.writeArray(std::vector<TileLiquidRecord>(
        12000, {.type = 7, .format = 1, .width = 255, .height = 255, .heightsOffset = 4}));
    const auto chunks = ReadTileLiquids(data.bytes(), "T.adt");
    EXPECT_LT(chunks[0].size(), 10u);
    // The limit is shared by the whole tile: once the first chunk has used it up, the later ones
    // get nothing.
    EXPECT_THAT(std::span(chunks).subspan(1), Each(IsEmpty()));
}

} // namespace
} // namespace lumbrix::test
