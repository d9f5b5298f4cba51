#include "file_edits.h"
#include "sample/chunk_writer.h"
#include "sample/wmo_builder.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::ElementsAre;
using testing::IsEmpty;

class WmoReaderTest : public testing::Test {
protected:
    WmoReaderTest()
    {
        const WMOColour orange{.b = 0, .g = 51, .r = 255};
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
    EXPECT_EQ(root.doodadSets.at(0).name, "Twenty letters fill ");
    EXPECT_THAT(root.lights.at(0).position, IsNear({1, 3, -2}));
    EXPECT_THAT(root.lights[0].diffuse.xyz(), IsNear({2, 0.4f, 0}));
    EXPECT_THAT(root.fogs.at(0).position, IsNear({1, 3, -2}));
    EXPECT_EQ(root.fogs[0].start, 50);
}

TEST_F(WmoReaderTest, TakesNoMoreRecordsThanBothTheHeaderAndTheChunkHave)
{
    const auto withCounts = [&](std::uint32_t count) {
        std::array<std::uint32_t, 7> counts;
        counts.fill(count);
        ChunkWriter file;
        file.writeArray(Edited(rootFile, "MOHD", 0, counts));
        file.chunkOfOne("MOPV", WMOPortal{{{1, 2, 3}}});
        return ReadWMORoot(file.bytes());
    };
    const auto sizes = [](const WMORootData& data) {
        return std::vector{data.materials.size(),  data.groupInfos.size(), data.lights.size(),
                           data.doodadSets.size(), data.portals.size(),    data.doodads.size()};
    };
    EXPECT_THAT(sizes(withCounts(0)), ElementsAre(0, 0, 0, 0, 0, 2));
    EXPECT_THAT(sizes(withCounts(UINT32_MAX)), ElementsAre(2, 1, 1, 1, 1, 2));
    EXPECT_THAT(withCounts(1).portals.at(0)[0], IsNear({1, 3, -2}));

    EXPECT_EQ(ReadWMORoot(Edited(rootFile, "MODD", 0, 5000u)).doodads.at(0).modelName, "");
}

TEST_F(WmoReaderTest, ReadsAGroupAndDropsReferencesToNothing)
{
    const WMOGroupData group = ReadWMOGroup(groupFile, root);
    EXPECT_EQ(group.name + "/" + group.description, "Hall/Upstairs");
    EXPECT_THAT(group.vertices.at(0), IsNear({1, 1, 5})) << "geometry keeps the file's axes";
    EXPECT_THAT(group.center, IsNear({1, 3, -2}));
    EXPECT_FLOAT_EQ(group.radius, std::sqrt(5.f));
    EXPECT_THAT(group.indicesOf(group.batches.at(1)), ElementsAre(4, 7, 6, 4, 6, 5));
    EXPECT_EQ(group.vertexColours.at(7).g, 51);
    EXPECT_THAT(group.doodadRefs, ElementsAre(1, 0));

    EXPECT_EQ(group.fog, 0);
    EXPECT_EQ(ReadWMOGroup(Edited(groupFile, "MOGP", 48, std::uint8_t{1}), root).fog, -1);
    root.fogs[0].radius2 = 0;
    EXPECT_EQ(ReadWMOGroup(groupFile, root).fog, -1);

    EXPECT_THAT(ReadWMOGroup({}, root).batches, IsEmpty());
}

TEST_F(WmoReaderTest, RefusesAGroupWhoseTrianglesCannotBeTrusted)
{
    ChunkWriter endless;
    endless.writeArray(groupFile);
    endless.chunk("MOBA", std::vector<WMOBatch>(100, {.count = 12}));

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
    ForEachDamage(rootFile, 0, [](const Bytes& file) {
        const WMORootData data = ReadWMORoot(file);
        ASSERT_EQ(data.materials.size(), data.textureNames.size());
    });
    ForEachDamage(groupFile, 0, [&](const Bytes& file) {
        WMOGroupData group;
        try {
            group = ReadWMOGroup(file, root);
        } catch (const FormatError&) {
            return;
        }
        const std::size_t count = group.vertices.size();
        ASSERT_EQ(group.normals.size(), count);
        ASSERT_EQ(group.texCoords.size(), count);
        ASSERT_EQ(group.vertexColours.size(), group.hasVertexColours ? count : 0);
        for (const WMOBatch& batch : group.batches) {
            ASSERT_LT(batch.maxIndex, count);
            for (const int index : group.indicesOf(batch))
                ASSERT_TRUE(index >= batch.minIndex && index <= batch.maxIndex);
        }
    });
}

} // namespace
} // namespace lumbrix::test
