/*
 * Reads a group file into checked plain data. The header comes first, then a walk over the chunks
 * fills one list for each known identifier. The lists are checked against each other only after
 * the walk, so the order of the chunks does not matter. Bad vertices or batches throw, while a bad
 * doodad reference is merely dropped. The root must be read beforehand, as names, fogs and doodads
 * are looked up in it.
 */
#include "data/axes.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "scene/world/bounds.h"
#include "scene/world/chunked_file.h"
#include "scene/world/wmo_data.h"

namespace lumbrix {
namespace {

/// Batches share a group's indices out between them. Some overlap does no harm, but without a limit
/// a small file could ask for billions of triangles.
constexpr std::size_t MostDrawsPerIndex = 8;

void ReadHeader(ByteView file, const WMORootData& root, WMOGroupData& group)
{
    const auto header = PaddedRecordAt<WMOGroupHeader>(file, WMOGroupHeader::FileOffset);
    // With two fogs in the root, a byte of 5 names none and leaves `fog` at -1. So does a fog
    // whose `radius2` is not positive.
    if (header.fog < root.fogs.size() && root.fogs[header.fog].radius2 > 0)
        group.fog = header.fog;
    group.name = NameAt(root.groupNames, header.nameOffset);
    group.description = NameAt(root.groupNames, header.descriptionOffset);
    group.boundsA = ConvertPositionAxes(header.boundsA);
    group.boundsB = ConvertPositionAxes(header.boundsB);
}

// A second chunk with the same identifier replaces the first one's list, and an unknown identifier
// is passed over.
void ReadChunk(const FileChunk& chunk, WMOGroupData& group)
{
    if (chunk.id == "MOPY") {
        group.triangleMaterials = chunk.records<WMOTriangleMaterial>();
    } else if (chunk.id == "MOVI") {
        group.indices = chunk.records<std::uint16_t>();
    } else if (chunk.id == "MOVT") {
        group.vertices = chunk.records<Vector3>();
    } else if (chunk.id == "MONR") {
        group.normals = chunk.records<Vector3>();
    } else if (chunk.id == "MOTV") {
        group.texCoords = chunk.records<Vector2>();
    } else if (chunk.id == "MODR") {
        group.doodadRefs = chunk.records<std::uint16_t>();
    } else if (chunk.id == "MOBA") {
        group.batches = chunk.records<WMOBatch>();
    } else if (chunk.id == "MOCV") {
        Log("Original Vertex Colors Gathered.");
        Log("Gathering New Vertex Colors...");
        group.hasVertexColours = true;
        group.vertexColours = chunk.records<WMOColour>();
    }
}

// Brings the lists that go with the vertices to the same length, so that one index serves them
// all. With 10 vertices, 8 colours gain two opaque white ones and 12 lose their last two.
void CompleteVertices(WMOGroupData& group)
{
    const std::size_t count = group.vertices.size();
    group.normals.resize(count);
    group.texCoords.resize(count);
    if (group.hasVertexColours)
        group.vertexColours.resize(count);
    if (count == 0)
        return;

    group.vertexMin = EmptyBoundsMin;
    group.vertexMax = EmptyBoundsMax;
    for (const Vector3 vertex : group.vertices) {
        // Checked before the bounds are widened, since comparisons with a NaN are false and would
        // let it slip through.
        if (!IsFinite(vertex))
            throw FormatError("a vertex is not a number");
        group.vertexMin = LowerCorner(group.vertexMin, ConvertPositionAxes(vertex));
        group.vertexMax = UpperCorner(group.vertexMax, ConvertPositionAxes(vertex));
    }
    // The sphere encloses the whole box: corners (0, 0, 0) and (2, 4, 4) give the centre (1, 2, 2)
    // and a radius of 3.
    group.center = (group.vertexMin + group.vertexMax) * 0.5f;
    group.radius = (group.vertexMax - group.center).length();
}

void CheckBatch(WMOBatch& batch, const WMOGeometry& geometry)
{
    // The sum is taken as `std::size_t`, because in 32 bits a start of 4294967295 and a count of 3
    // would wrap round to 2.
    if (std::size_t{batch.startIndex} + batch.count > geometry.indices.size())
        throw FormatError("a batch lies outside the indices");
    batch.count -= batch.count % 3;
    // `minmax` needs at least one element. `CheckBatches` removes the empty batches afterwards.
    if (batch.count == 0)
        return;

    const auto [lowest, highest] = std::ranges::minmax(geometry.indicesOf(batch));
    if (highest >= geometry.vertices.size())
        throw FormatError("an index lies outside the vertices");
    // The stated range may be wider than the real one but not narrower. For indices 4 to 9 among
    // 15 vertices, a stated 6 to 7 becomes 4 to 9, and 2 to 20 becomes 2 to 9.
    batch.minIndex = std::min(batch.minIndex, lowest);
    if (batch.maxIndex < highest || batch.maxIndex >= geometry.vertices.size())
        batch.maxIndex = highest;
}

void CheckBatches(WMOGeometry& geometry)
{
    std::size_t drawn = 0;
    for (WMOBatch& batch : geometry.batches) {
        CheckBatch(batch, geometry);
        drawn += batch.count;
        // Tested after each batch, so that an excessive file is given up early. A group of 300
        // indices may draw 2400.
        if (drawn > MostDrawsPerIndex * geometry.indices.size())
            throw FormatError("the batches draw the same triangles over and over");
    }
    std::erase_if(geometry.batches, [](const WMOBatch& batch) { return batch.count == 0; });
}

} // namespace

WMOGroupData ReadWMOGroup(ByteView file, const WMORootData& root)
{
    WMOGroupData group;
    ReadHeader(file, root, group);
    // 20 + 68 = 88 bytes into the file, where the chunks nested in MOGP begin.
    constexpr std::size_t FirstChunk = WMOGroupHeader::FileOffset + sizeof(WMOGroupHeader);
    for (auto chunk = ChunkAt(file, FirstChunk); chunk; chunk = ChunkAt(file, chunk->end()))
        ReadChunk(*chunk, group);

    CompleteVertices(group);
    CheckBatches(group);
    // The file means the references as signed numbers, and a negative one is no doodad.
    std::erase_if(group.doodadRefs,
                  [&](std::uint16_t ref) { return ref > INT16_MAX || ref >= root.doodads.size(); });
    return group;
}

std::string WMOGroupFileName(std::string_view rootName, int index)
{
    // Three digits are a minimum: index 1234 is written in full.
    return fmt::format("{}_{:03}.wmo", WithoutExtension(rootName), index);
}

} // namespace lumbrix
