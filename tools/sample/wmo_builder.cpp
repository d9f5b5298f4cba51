/*
 * Turns the description of a world object into a root file and one file for each group, both
 * written as sequences of named chunks. `BuildWmo` goes through the groups first, because the root
 * needs the bounds and name offsets gathered on the way. Names go into chunks of their own, and
 * records refer to them by byte offset. List positions become the indices in the files, so the
 * order of materials and doodads is kept.
 */
#include "sample/wmo_builder.h"

#include "sample/chunk_writer.h"
#include "scene/world/bounds.h"

namespace lumbrix::sample {
namespace {

constexpr std::uint32_t Version = 17;
constexpr std::size_t MostBatchIndices = UINT16_MAX;
static_assert(MostBatchIndices % 3 == 0, "a batch holds whole triangles");

/// Appends to a name chunk and returns the name's offset.
std::uint32_t AddName(ChunkWriter& names, std::string_view name)
{
    const std::uint32_t offset = names.offset();
    names.writeZeroTerminated(name);
    // Padding starts the next name on a multiple of four: "Hall" takes five bytes with its zero
    // and is padded to eight.
    names.align(4);
    return offset;
}

WMOGroupInfo InfoOf(const WmoGroup& group)
{
    // The bounds start empty and grow with each vertex, so a group without vertices keeps the
    // empty ones. The name offset is left for `BuildWmo` to fill in.
    WMOGroupInfo info{group.indoor ? WMOGroupInfo::Indoor : 0, EmptyBoundsMin, EmptyBoundsMax};
    for (const WmoPiece& piece : group.pieces)
        for (const MeshVertex& vertex : piece.mesh.vertices) {
            info.boundsMin = LowerCorner(info.boundsMin, vertex.position);
            info.boundsMax = UpperCorner(info.boundsMax, vertex.position);
        }
    return info;
}

std::vector<WMOBatch> Join(const std::vector<WmoPiece>& pieces, Mesh& whole)
{
    std::vector<WMOBatch> batches;
    for (const auto& [mesh, material] : pieces) {
        // Taken before the mesh is appended, as the piece's vertices begin here. The 16-bit casts
        // are why a group is limited to 65,536 vertices.
        const auto firstVertex = static_cast<std::uint16_t>(whole.vertices.size());
        std::size_t start = whole.triangles.size();
        whole += mesh;
        // A batch counts its indices in 16 bits, so a large piece is split: 70,002 indices become
        // batches of 65,535 and 4,467, each with the vertex range of the whole piece. A piece
        // without triangles gets no batch.
        for (; start < whole.triangles.size(); start += MostBatchIndices) {
            const std::size_t count = std::min(MostBatchIndices, whole.triangles.size() - start);
            batches.push_back({.startIndex = static_cast<std::uint32_t>(start),
                               .count = static_cast<std::uint16_t>(count),
                               .minIndex = firstVertex,
                               .maxIndex = static_cast<std::uint16_t>(whole.vertices.size() - 1),
                               .material = static_cast<std::uint8_t>(material)});
        }
    }
    return batches;
}

Bytes BuildGroup(const WmoGroup& group, const WMOGroupHeader& header)
{
    Mesh whole;
    const std::vector<WMOBatch> batches = Join(group.pieces, whole);
    // Accepts a member pointer or a function, as `std::invoke` handles both. Values come out in
    // vertex order, so entry i of each vertex chunk belongs to the same vertex.
    const auto ofEachVertex = [&](const auto& property) {
        std::vector<std::decay_t<decltype(std::invoke(property, MeshVertex()))>> values;
        for (const MeshVertex& vertex : whole.vertices)
            values.push_back(std::invoke(property, vertex));
        return values;
    };

    ChunkWriter body;
    // The header has no chunk name of its own: it opens the contents of MOGP, and the group's
    // chunks follow inside.
    body.write(header);
    body.chunk("MOPY", std::vector<WMOTriangleMaterial>(whole.triangles.size() / 3));
    body.chunk("MOVI", whole.triangles);
    body.chunk("MOVT", ofEachVertex(&MeshVertex::position));
    body.chunk("MONR", ofEachVertex(&MeshVertex::normal));
    body.chunk("MOTV", ofEachVertex(&MeshVertex::uv));
    body.chunk("MOBA", batches);
    body.chunk("MODR", group.doodadRefs);
    if (group.colourAt)
        body.chunk("MOCV", ofEachVertex(group.colourAt));

    ChunkWriter file;
    file.chunkOfOne("MVER", Version);
    file.chunk("MOGP", body.bytes());
    return file.take();
}

WMOHeader HeaderOf(const Wmo& wmo, const std::vector<WMOGroupInfo>& infos)
{
    const auto count = [](const auto& list) { return static_cast<std::uint32_t>(list.size()); };
    // Both doodad counts are the same because `WriteDoodads` writes one name and one record for
    // each doodad, even when models repeat.
    WMOHeader header{.nMaterials = count(wmo.materials),
                     .nGroups = count(wmo.groups),
                     .nLights = count(wmo.lights),
                     .nDoodads = count(wmo.doodads),
                     .nDoodadDefs = count(wmo.doodads),
                     .nDoodadSets = count(wmo.doodadSets),
                     .boundsMin = EmptyBoundsMin,
                     .boundsMax = EmptyBoundsMax};
    for (const WMOGroupInfo& info : infos) {
        header.boundsMin = LowerCorner(header.boundsMin, info.boundsMin);
        header.boundsMax = UpperCorner(header.boundsMax, info.boundsMax);
    }
    return header;
}

void WriteMaterials(ChunkWriter& root, const Wmo& wmo)
{
    ChunkWriter names;
    std::vector<WMOMaterialRecord> records;
    records.reserve(wmo.materials.size());
    for (const WmoMaterial& material : wmo.materials)
        records.push_back({.flags = material.flags,
                           .blendMode = material.blendMode,
                           .textureOffset = AddName(names, material.texture)});
    // The names are complete only once the records are built, so both chunks are written after the
    // loop.
    root.chunk("MOTX", names.bytes());
    root.chunk("MOMT", records);
}

void WriteDoodads(ChunkWriter& root, const Wmo& wmo)
{
    // The size is announced before the contents, so it must match the records written below.
    root.begin("MODS", wmo.doodadSets.size() * sizeof(WMODoodadSetRecord));
    for (const WMODoodadSet& set : wmo.doodadSets) {
        WMODoodadSetRecord record{.start = set.start, .count = set.count};
        // Copies at most the size of the field. A shorter name leaves the rest zero, and one that
        // fills the field has no terminator.
        set.name.copy(record.name.data(), record.name.size());
        root.write(record);
    }

    ChunkWriter names;
    std::vector<WMODoodadRecord> records;
    for (const WmoDoodad& doodad : wmo.doodads) {
        const auto [x, y, z, w] = doodad.rotation;
        records.push_back({AddName(names, doodad.model),
                           doodad.position,
                           {x, y, z, w},
                           doodad.scale,
                           doodad.colour});
    }
    root.chunk("MODN", names.bytes());
    root.chunk("MODD", records);
}

} // namespace

Files BuildWmo(const std::string& name, const Wmo& wmo)
{
    Files files;
    ChunkWriter groupNames;
    // Written first, so that groups without a description can share this empty name.
    const std::uint32_t noName = AddName(groupNames, "");
    std::vector<WMOGroupInfo> infos;
    for (int i = 0; i < std::ssize(wmo.groups); ++i) {
        const WmoGroup& group = wmo.groups[i];
        // The reference holds only until the next `emplace_back`, which may move the list, so it
        // is used within this round alone.
        WMOGroupInfo& info = infos.emplace_back(InfoOf(group));
        // Set before `BuildGroup` runs, so that the group's header and the root's MOGI record
        // carry the same offset.
        info.nameOffset = AddName(groupNames, group.name);
        files[WMOGroupFileName(name, i)] = BuildGroup(
            group, {.nameOffset = info.nameOffset,
                    .descriptionOffset =
                        group.description.empty() ? noName : AddName(groupNames, group.description),
                    .flags = info.flags,
                    .boundsA = info.boundsMin,
                    .boundsB = info.boundsMax,
                    .fog = group.fog});
    }

    ChunkWriter root;
    root.chunkOfOne("MVER", Version);
    // The header merges the bounds of the groups, so it can be written only after the loop above.
    root.chunkOfOne("MOHD", HeaderOf(wmo, infos));
    WriteMaterials(root, wmo);
    root.chunk("MOGN", groupNames.bytes());
    root.chunk("MOGI", infos);
    root.chunk("MOLT", wmo.lights);
    WriteDoodads(root, wmo);
    root.chunk("MFOG", wmo.fogs);
    files[name] = root.take();
    return files;
}

} // namespace lumbrix::sample
