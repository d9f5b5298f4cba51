/*
 * Checks the readers of building files: a root file with the shared records and a group file with
 * geometry that is read against that root. The first half lays out both files by hand with a
 * different value in nearly every field, so a wrong offset shows up as a wrong number. The second
 * half takes a building from BuildWmo and edits it to test limits, dropped references and damage.
 * The root has to be read first, because ReadWMOGroup resolves names, fogs and doodads through it.
 */
#include "file_edits.h"
#include "sample/chunk_writer.h"
#include "sample/wmo_builder.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// A root file with one record of every kind, each field at the offset that the format gives it
// and holding a value of its own. Fields with a fixed meaning hold what the group file expects.

void AddHeaderMaterialsGroupsAndLights(ChunkRun& file)
{
    file.add("MVER", Layout().put(0, 17u));
    // The counts for groups, portals, lights and doodad sets are larger than the single record
    // that follows for each, so the sizes checked later come from the chunks and not from here.
    file.add("MOHD", Layout()
                         .put(0, 1u)           // materials
                         .put(4, 2u)           // groups
                         .put(8, 3u)           // portals
                         .put(12, 4u)          // lights
                         .put(16, 5u)          // doodads
                         .put(20, 6u)          // doodad definitions
                         .put(24, 7u)          // doodad sets
                         .put(28, 0x0B0A0908u) // ambient colour: blue, green, red, alpha
                         .put(32, 12u)         // object id
                         .put(36, 13.f)        // lower corner: x, y, z
                         .put(40, 14.f)
                         .put(44, 15.f)
                         .put(48, 16.f) // upper corner
                         .put(52, 17.f)
                         .put(56, 18.f)
                         .put(60, 19u)); // flags
    // The name starts at 4 and not at 0, so the material's offset of 4 is really put to use.
    file.add("MOTX", Layout().put(4, "wall.blp\0"sv));
    // A record is 64 bytes long. The zero at 60 sets nothing new but stretches the data to that
    // length.
    file.add("MOMT", Layout()
                         .put(0, 0x11u) // flags
                         .put(4, 0x22u)
                         .put(8, 3u)  // blend mode
                         .put(12, 4u) // texture name in MOTX
                         .put(60, 0u));
    // Hall starts at byte 1 and Upstairs at 1 + 5 = 6; the group file refers to both by these
    // offsets.
    file.add("MOGN", Layout().put(0, "\0Hall\0Upstairs\0"sv));
    file.add("MOGI", Layout()
                         .put(0, 0x2004u) // flags
                         .put(4, 21.f)    // lower corner
                         .put(8, 22.f)
                         .put(12, 23.f)
                         .put(16, 24.f) // upper corner
                         .put(20, 25.f)
                         .put(24, 26.f)
                         .put(28, 27u)); // name in MOGN
    file.add("MOLT", Layout()
                         .put(0, 0x04030201u) // type, attenuation, a third byte, padding
                         .put(4, 0x07996633u) // colour: blue, green, red, alpha
                         .put(8, 31.f)        // position
                         .put(12, 32.f)
                         .put(16, 33.f)
                         .put(20, 2.f)  // intensity
                         .put(24, 35.f) // attenuation start
                         .put(28, 36.f) // attenuation end
                         .put(32, 37.f) // four more, kept as they are
                         .put(36, 38.f)
                         .put(40, 39.f)
                         .put(44, 40.f));
}

void AddDoodadsPortalsAndFogs(ChunkRun& file)
{
    // Three zeros after the first name move the second to offset 8, the one that the doodad uses.
    // The empty strings between them must not turn into names.
    file.add("MODN", Layout().put(0, "a.mdx\0\0\0bb.mdx\0"sv));
    // The name has a fixed field of 20 bytes, so the numbers start at 20 however short the text
    // is.
    file.add("MODS", Layout()
                         .put(0, "Hall set"sv)
                         .put(20, 41u) // first doodad
                         .put(24, 42u) // doodad count
                         .put(28, 43u));
    file.add("MODD", Layout()
                         .put(0, 8u)   // name in MODN
                         .put(4, 44.f) // position
                         .put(8, 45.f)
                         .put(12, 46.f)
                         .put(16, 47.f) // rotation
                         .put(20, 48.f)
                         .put(24, 49.f)
                         .put(28, 50.f)
                         .put(32, 51.f)          // scale
                         .put(36, 0x09CC9966u)); // colour: blue, green, red, alpha
    // Four corners of three floats, numbered from 52 to 63, so that every coordinate can be told
    // from the others.
    Layout portal;
    for (int i = 0; i < 12; ++i)
        portal.put(4 * i, 52.f + i);
    file.add("MOPV", portal);
    // Stored with the low byte first, the two words are the bytes 1 to 8 in order.
    file.add("MOPR", Layout().put(0, 0x04030201u).put(4, 0x08070605u));
    // A fog takes 48 bytes. The later two need a second radius above 0, because a group drops a
    // fog whose radius is 0; the byte at 96 + 47 fills the third record up to its end.
    file.add("MFOG", Layout()
                         .put(0, 64u)  // flags
                         .put(4, 65.f) // position
                         .put(8, 66.f)
                         .put(12, 67.f)
                         .put(16, 68.f)        // first radius
                         .put(20, 69.f)        // second radius
                         .put(24, 10.f)        // end
                         .put(28, 0.5f)        // start, as a part of the end
                         .put(32, 0xCC996633u) // colour: blue, green, red, alpha
                         .put(36, 70.f)        // second end
                         .put(40, 71.f)        // second start
                         .put(44, 72u)         // second colour
                         // A second fog, and a third that the group names.
                         .put(48 + 20, 1.f)
                         .put(96 + 20, 1.f)
                         .put(96 + 47, std::uint8_t{0}));
}

Bytes LaidOutRoot()
{
    ChunkRun file;
    AddHeaderMaterialsGroupsAndLights(file);
    AddDoodadsPortalsAndFogs(file);
    return file.bytes();
}

/// A group file of six vertices and one batch of the last of three triangles.
Bytes LaidOutGroup()
{
    ChunkRun file;
    file.add("MVER", Layout().put(0, 17u));
    // The group's header stands in MOGP before the other chunks, which follow it from byte 88.
    file.add("MOGP", Layout()
                         .put(0, 1u)    // name in MOGN
                         .put(4, 6u)    // description in MOGN
                         .put(8, 0x99u) // flags
                         .put(12, 73.f) // a corner
                         .put(16, 74.f)
                         .put(20, 75.f)
                         .put(24, 76.f) // the other corner
                         .put(28, 77.f)
                         .put(32, 78.f)
                         .put(48, std::uint8_t{2}) // fog
                         .put(67, std::uint8_t{0}));
    // Two bytes for each triangle, so this one word gives the pairs 1, 2 and 3, 4.
    file.add("MOPY", Layout().put(0, 0x04030201u));
    Layout indices;
    // The batch below starts at index 6 and so takes 2, 3, 4, the last three of these nine.
    for (int i = 0; const int index : {0, 1, 2, 0, 2, 3, 2, 3, 4})
        indices.put(2 * i++, static_cast<std::uint16_t>(index));
    file.add("MOVI", indices);
    Layout vertices, normals, texCoords, colours;
    // Whole numbers, quarters and eighths are exact as floats, and they keep positions, normals
    // and texture coordinates apart.
    for (int i = 0; i < 6; ++i) {
        vertices.put(12 * i, float(i)).put(12 * i + 4, 10.f + i).put(12 * i + 8, 20.f + i);
        normals.put(12 * i, i + 0.25f).put(12 * i + 4, i + 0.5f).put(12 * i + 8, i + 0.75f);
        texCoords.put(8 * i, i + 0.125f).put(8 * i + 4, i + 0.375f);
        // Multiplying by up to 6 makes the largest byte 24, so nothing carries over from one
        // channel into the next.
        colours.put(4 * i, 0x04030201u * (i + 1)); // blue, green, red, alpha
    }
    file.add("MOVT", vertices);
    file.add("MONR", normals);
    file.add("MOTV", texCoords);
    // The root has a single doodad, so the reference to 1 names nothing and has to disappear.
    file.add("MODR", Layout().put(0, std::uint16_t{0}).put(2, std::uint16_t{1}));
    // The vertex range 1 to 5 is wider than the vertices 2 to 4 in use. A range may be loose as
    // long as it encloses them.
    file.add("MOBA", Layout()
                         .put(0, 0x55u)
                         .put(12, 6u)               // first index
                         .put(16, std::uint16_t{3}) // index count
                         .put(18, std::uint16_t{1}) // lowest vertex
                         .put(20, std::uint16_t{5}) // highest vertex
                         .put(22, std::uint8_t{7})
                         .put(23, std::uint8_t{9})); // material
    file.add("MOCV", colours);
    return file.bytes();
}

// Gives the channels in the order of the file, blue first, so an expected list can be read
// straight off the bytes that were put in.
auto Bytes4(const WMOColour& colour)
{
    return std::array{colour.b, colour.g, colour.r, colour.a};
}

// The group is read at the end with the root of the same test, as its name, fog and doodad
// references make sense only against those records.
TEST(WmoLayoutTest, TheReadersFindEveryFieldWhereTheFormatPutsIt)
{
    const WMORootData root = ReadWMORoot(LaidOutRoot());
    const WMOHeader& header = root.header;
    EXPECT_THAT((std::array{header.nMaterials, header.nGroups, header.nPortals, header.nLights,
                            header.nDoodads, header.nDoodadDefs, header.nDoodadSets, header.wmoId,
                            header.flags}),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 12, 19));
    EXPECT_THAT(Bytes4(header.ambientColour), ElementsAre(8, 9, 10, 11));
    EXPECT_THAT(header.boundsMin, IsNear({13, 14, 15}));
    EXPECT_THAT(header.boundsMax, IsNear({16, 17, 18}));

    ASSERT_EQ(root.materials.size(), 1u);
    const WMOMaterial& material = root.materials[0];
    EXPECT_EQ(material.flags, 0x11u);
    EXPECT_EQ(material.blendMode, 3u);
    EXPECT_EQ(material.textureOffset, 4u);
    EXPECT_THAT(root.textureNames, ElementsAre("Wall.Blp"));

    // The header claims 2 groups but MOGI holds one record, and the smaller number wins.
    ASSERT_EQ(root.groupInfos.size(), 1u);
    EXPECT_EQ(root.groupInfos[0].flags, 0x2004u);
    EXPECT_THAT(root.groupInfos[0].boundsMin, IsNear({21, 22, 23}));
    EXPECT_THAT(root.groupInfos[0].boundsMax, IsNear({24, 25, 26}));
    EXPECT_EQ(root.groupInfos[0].nameOffset, 27u);

    ASSERT_EQ(root.lights.size(), 1u);
    const WMOLight& light = root.lights[0];
    EXPECT_THAT((std::array{light.type, light.useAttenuation, light.byte2}), ElementsAre(1, 2, 3));
    EXPECT_THAT(Bytes4(light.colour), ElementsAre(0x33, 0x66, 0x99, 7));
    // Root positions change axes: the file's x, y, z become x, z, -y, so 31, 32, 33 turns into 31,
    // 33, -32.
    EXPECT_THAT(light.position, IsNear({31, 33, -32}));
    EXPECT_THAT((std::array{light.intensity, light.attenuationStart, light.attenuationEnd,
                            light.extra.x, light.extra.y, light.extra.z, light.extra2}),
                ElementsAre(2, 35, 36, 37, 38, 39, 40));
    // The colour is scaled by the intensity of 2: red is 0x99 / 255 = 0.6 and becomes 1.2. Values
    // above 1 are kept.
    EXPECT_THAT(light.diffuse.xyz(), IsNear({1.2f, 0.8f, 0.4f}));

    EXPECT_THAT(root.doodadNames, ElementsAre("A.Mdx", "Bb.Mdx"));
    ASSERT_EQ(root.doodadSets.size(), 1u);
    EXPECT_EQ(root.doodadSets[0].name, "Hall set");
    EXPECT_EQ(root.doodadSets[0].start, 41u);
    EXPECT_EQ(root.doodadSets[0].count, 42u);

    ASSERT_EQ(root.doodads.size(), 1u);
    const WMODoodad& doodad = root.doodads[0];
    // The name was found through its offset, 8, and not by counting names.
    EXPECT_EQ(doodad.modelName, "Bb.Mdx");
    EXPECT_THAT(doodad.position, IsNear({44, 46, -45}));
    // The rotation keeps the order of the file, unlike the position above.
    EXPECT_THAT(doodad.rotation, ElementsAre(47, 48, 49, 50));
    EXPECT_EQ(doodad.scale, 51);
    EXPECT_THAT(Bytes4(doodad.colour), ElementsAre(0x66, 0x99, 0xCC, 9));
    EXPECT_THAT(doodad.lightColour, IsNear({0.8f, 0.6f, 0.4f}));

    ASSERT_EQ(root.portals.size(), 1u);
    EXPECT_THAT(root.portals[0][0], IsNear({52, 54, -53}));
    EXPECT_THAT(root.portals[0][3], IsNear({61, 63, -62}));
    ASSERT_EQ(root.portalRefs.size(), 1u);
    EXPECT_THAT(root.portalRefs[0], ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));

    ASSERT_EQ(root.fogs.size(), 3u);
    const WMOFog& fog = root.fogs[0];
    EXPECT_EQ(fog.flags, 64u);
    EXPECT_THAT(fog.position, IsNear({65, 67, -66}));
    // The start is stored as a part of the end, 0.5 * 10 = 5. The second start, 71, is passed on
    // as it stands.
    EXPECT_THAT(
        (std::array{fog.radius1, fog.radius2, fog.end, fog.start, fog.end2, fog.startScalar2}),
        ElementsAre(68, 69, 10, 5, 70, 71));
    EXPECT_THAT(Bytes4(fog.colour), ElementsAre(0x33, 0x66, 0x99, 0xCC));
    // Here the channels are in the order red, green, blue: 0x99, 0x66 and 0x33 over 255. The alpha
    // of 0xCC gives 0.8.
    EXPECT_THAT(fog.colourF.xyz(), IsNear({0.6f, 0.4f, 0.2f}));
    EXPECT_FLOAT_EQ(fog.colourF.w, 0.8f);
    EXPECT_THAT(Bytes4(fog.colour2), ElementsAre(72, 0, 0, 0));

    const WMOGroupData group = ReadWMOGroup(LaidOutGroup(), root);
    EXPECT_EQ(group.name + "/" + group.description, "Hall/Upstairs");
    EXPECT_THAT(group.boundsA, IsNear({73, 75, -74}));
    EXPECT_THAT(group.boundsB, IsNear({76, 78, -77}));
    EXPECT_EQ(group.fog, 2);
    ASSERT_EQ(group.triangleMaterials.size(), 2u);
    EXPECT_THAT(group.triangleMaterials[1], ElementsAre(3, 4));
    ASSERT_EQ(group.vertices.size(), 6u);
    // Vertices stay in the file's axes, whereas the corners above and the centre below are turned.
    EXPECT_THAT(group.vertices[1], IsNear({1, 11, 21}));
    // The middle of the vertices is 2.5, 12.5, 22.5 in the file, and turning the axes makes it
    // 2.5, 22.5, -12.5.
    EXPECT_THAT(group.center, IsNear({2.5f, 22.5f, -12.5f}));
    EXPECT_THAT(group.normals.at(1), IsNear({1.25f, 1.5f, 1.75f}));
    EXPECT_FLOAT_EQ(group.texCoords.at(1).x, 1.125f);
    EXPECT_FLOAT_EQ(group.texCoords[1].y, 1.375f);
    ASSERT_TRUE(group.hasVertexColours);
    EXPECT_THAT(Bytes4(group.vertexColours.at(1)), ElementsAre(2, 4, 6, 8));
    EXPECT_THAT(group.doodadRefs, ElementsAre(0));

    ASSERT_EQ(group.batches.size(), 1u);
    const WMOBatch& batch = group.batches[0];
    EXPECT_THAT((std::array<int, 5>{int(batch.startIndex), batch.count, batch.minIndex,
                                    batch.maxIndex, batch.material}),
                ElementsAre(6, 3, 1, 5, 9));
    EXPECT_THAT(group.indicesOf(batch), ElementsAre(2, 3, 4));
}

class WmoReaderTest : public testing::Test {
protected:
    WmoReaderTest()
    {
        // Green at 51 is exactly 0.2 of 255, which keeps the expected colours short.
        const WMOColour orange{.b = 0, .g = 51, .r = 255};
        // The two pieces have equal corners but different materials, so the group gets 8 vertices
        // and two batches. The references 2 and 0xFFFF lie outside the two doodads, and the set's
        // name is longer than its 20-byte field.
        const Wmo inn{
            .materials = {{"WORLD\\wall.BLP"}, {"b.blp", 0x84, 1}},
            .groups = {{.pieces = {{Quad(2, 4).moved({1, 2, 3})}, {Quad(2, 4).moved({1, 2, 3}), 1}},
                        .name = "Hall",
                        .description = "Upstairs",
                        .colourAt = [=](const MeshVertex&) { return orange; },
                        .doodadRefs = {1, 2, 0xFFFF, 0}}},
            .lights = {{.colour = orange, .position = {1, 2, 3}, .intensity = 2}},
            .doodads = {{"a.mdx"}, {"bb.mdx", {4, 5, 6}, {}, 1, orange}},
            .doodadSets = {{"Twenty letters fill it", 1, 1}},
            .fogs = {{.position = {1, 2, 3}, .radius2 = 5, .end = 200, .start = 0.25f}}};
        const Files files = BuildWmo("World\\Old.Inn.wmo", inn);
        rootFile = files.at("World\\Old.Inn.wmo");
        // The group's number goes before the last dot. The other dot in the name must stay where
        // it is.
        groupFile = files.at("World\\Old.Inn_000.wmo");
        root = ReadWMORoot(rootFile);
    }

    Bytes rootFile, groupFile;
    WMORootData root;
};

TEST_F(WmoReaderTest, ReadsTheRootIntoTheProgramsAxesAndSpelling)
{
    EXPECT_THAT(root.textureNames, ElementsAre("World\\Wall.Blp", "B.Blp"));
    EXPECT_EQ(root.materials.at(1).flags, 0x84u);
    EXPECT_THAT(root.doodadNames, ElementsAre("A.Mdx", "Bb.Mdx"));
    EXPECT_EQ(root.doodads.at(1).modelName, "Bb.Mdx");
    EXPECT_THAT(root.doodads[1].position, IsNear({4, 6, -5}));
    EXPECT_THAT(root.doodads[1].lightColour, IsNear({1, 0.2f, 0}));
    // The name has 22 letters and fills its field without a closing zero, so reading must stop
    // after 20.
    EXPECT_EQ(root.doodadSets.at(0).name, "Twenty letters fill ");
    EXPECT_THAT(root.lights.at(0).position, IsNear({1, 3, -2}));
    // Orange is 1, 0.2, 0, and the intensity of 2 doubles it.
    EXPECT_THAT(root.lights[0].diffuse.xyz(), IsNear({2, 0.4f, 0}));
    EXPECT_THAT(root.fogs.at(0).position, IsNear({1, 3, -2}));
    // A quarter of the end: 0.25 * 200 = 50.
    EXPECT_EQ(root.fogs[0].start, 50);
}

TEST_F(WmoReaderTest, TakesNoMoreRecordsThanBothTheHeaderAndTheChunkHave)
{
    const auto withCounts = [&](std::uint32_t count) {
        // The seven counts stand side by side at the start of MOHD, so one edit at offset 0
        // replaces them together and stops short of the ambient colour at byte 28.
        std::array<std::uint32_t, 7> counts;
        counts.fill(count);
        ChunkWriter file;
        file.writeArray(Edited(rootFile, "MOHD", 0, counts));
        // The portal is appended by hand so that this limit has a record to work on as well.
        file.chunkOfOne("MOPV", WMOPortal{{{1, 2, 3}}});
        return ReadWMORoot(file.bytes());
    };
    const auto sizes = [](const WMORootData& data) {
        return std::vector{data.materials.size(),  data.groupInfos.size(), data.lights.size(),
                           data.doodadSets.size(), data.portals.size(),    data.doodads.size()};
    };
    // The doodads remain at 2 in both cases, since their number comes from the chunk alone.
    EXPECT_THAT(sizes(withCounts(0)), ElementsAre(0, 0, 0, 0, 0, 2));
    // The largest count must not lead to a read or a reservation beyond the records that are
    // there.
    EXPECT_THAT(sizes(withCounts(UINT32_MAX)), ElementsAre(2, 1, 1, 1, 1, 2));
    EXPECT_THAT(withCounts(1).portals.at(0)[0], IsNear({1, 3, -2}));

    // A name offset outside MODN gives an empty name. The doodad stays, so the indices that groups
    // use do not shift.
    EXPECT_EQ(ReadWMORoot(Edited(rootFile, "MODD", 0, 5000u)).doodads.at(0).modelName, "");
}

TEST_F(WmoReaderTest, ReadsAGroupAndDropsReferencesToNothing)
{
    const WMOGroupData group = ReadWMOGroup(groupFile, root);
    EXPECT_EQ(group.name + "/" + group.description, "Hall/Upstairs");
    EXPECT_THAT(group.vertices.at(0), IsNear({1, 1, 5})) << "geometry keeps the file's axes";
    EXPECT_THAT(group.center, IsNear({1, 3, -2}));
    // The quad reaches 1 to either side in one direction and 2 in the other, so its corners are
    // sqrt(1 + 4) from the centre.
    EXPECT_FLOAT_EQ(group.radius, std::sqrt(5.f));
    // The second quad has the vertices 4 to 7. Its indices count from the start of the group, not
    // of the batch.
    EXPECT_THAT(group.indicesOf(group.batches.at(1)), ElementsAre(4, 7, 6, 4, 6, 5));
    EXPECT_EQ(group.vertexColours.at(7).g, 51);
    // The valid references keep their order after 2 and 0xFFFF are gone.
    EXPECT_THAT(group.doodadRefs, ElementsAre(1, 0));

    EXPECT_EQ(group.fog, 0);
    // The root has one fog, number 0. A group that names 1 gets -1, which stands for no fog.
    EXPECT_EQ(ReadWMOGroup(Edited(groupFile, "MOGP", 48, std::uint8_t{1}), root).fog, -1);
    // The number is valid again here, but a fog without a second radius counts as none.
    root.fogs[0].radius2 = 0;
    EXPECT_EQ(ReadWMOGroup(groupFile, root).fog, -1);

    // An empty file is not an error; it gives a group with nothing to draw.
    EXPECT_THAT(ReadWMOGroup({}, root).batches, IsEmpty());
}

TEST_F(WmoReaderTest, RefusesAGroupWhoseTrianglesCannotBeTrusted)
{
    // The batches appended here are valid one by one, but 100 of them with 12 indices ask for 1200
    // from a list of 12. Refusing them keeps a small file from causing endless drawing.
    ChunkWriter endless;
    endless.writeArray(groupFile);
    endless.chunk("MOBA", std::vector<WMOBatch>(100, {.count = 12}));

    // The group has 8 vertices and 12 indices. Index 8 is the first beyond the vertices, and a
    // start of 7 with 6 indices ends at 13. With the largest start, a 32-bit sum would wrap round
    // to 5 and seem to fit, so the check must not overflow.
    const std::pair<const char*, Bytes> cases[] = {
        {"index", Edited(groupFile, "MOVI", 2, std::uint16_t{8})},
        {"batch start", Edited(groupFile, "MOBA", offsetof(WMOBatch, startIndex), 7u)},
        {"wrapping start", Edited(groupFile, "MOBA", offsetof(WMOBatch, startIndex), UINT32_MAX)},
        {"vertex", Edited(groupFile, "MOVT", 4, NAN)},
        {"repeated batches", endless.take()},
    };
    for (const auto& [fault, file] : cases)
        EXPECT_THROW(ReadWMOGroup(file, root), FormatError) << fault;
}

TEST_F(WmoReaderTest, WhatADamagedFileStillGivesCanBeTrusted)
{
    // The damage begins at byte 0 and so includes the empty file. No exception is caught here: a
    // damaged root has to give what it can.
    ForEachDamage(rootFile, 0, [](const Bytes& file) {
        const WMORootData data = ReadWMORoot(file);
        // A material finds its texture name by its own index, so the two lists must stay equally
        // long even when MOTX is cut off.
        ASSERT_EQ(data.materials.size(), data.textureNames.size());
    });
    ForEachDamage(groupFile, 0, [&](const Bytes& file) {
        WMOGroupData group;
        // A group may be refused, unlike the root, because its triangles are useless without sound
        // indices. What is not refused must keep the rules below.
        try {
            group = ReadWMOGroup(file, root);
        } catch (const FormatError&) {
            return;
        }
        const std::size_t count = group.vertices.size();
        // The lists are read with the same vertex index, so a shorter one would be overrun.
        // Colours may be missing as a whole, but not in part.
        ASSERT_EQ(group.normals.size(), count);
        ASSERT_EQ(group.texCoords.size(), count);
        ASSERT_EQ(group.vertexColours.size(), group.hasVertexColours ? count : 0);
        for (const WMOBatch& batch : group.batches) {
            // The two checks work together: the highest vertex is inside the list, and no index of
            // the batch leaves the stated range, so no index can pass the end of the vertices.
            ASSERT_LT(batch.maxIndex, count);
            for (const int index : group.indicesOf(batch))
                ASSERT_TRUE(index >= batch.minIndex && index <= batch.maxIndex);
        }
    });
}

} // namespace
} // namespace lumbrix::test
