/*
 * Turns the shown geosets of a model into one mesh and writes it. Each geoset becomes a region
 * with its own run of vertices, indices and bone lookups, and the texture units of shown geosets
 * become batches that join a region to a material. The regions come first because batches refer to
 * them by number. Materials are shared through the job's list, which has to be complete before
 * `WriteM3Materials`.
 */
#include "export/m3/m3_export.h"

namespace lumbrix {
namespace {

constexpr int NoRegion = -1;

/// Appends the value unless it is there already.
template <class T>
std::size_t PlaceOf(std::vector<T>& list, const T& value)
{
    const std::size_t place = std::ranges::find(list, value) - list.begin();
    if (place == list.size())
        list.push_back(value);
    return place;
}

M3Vertex BuildVertex(const ModelVertex& source, std::vector<std::uint16_t>& regionBones)
{
    // A texture repeat is 2048 units, so 0.5 is stored as 1024, and coordinates are clamped at
    // about 16 repeats either way.
    constexpr float TexCoordUnits = 2048;
    // Maps -1, 0 and 1 to 0, 127 and 255.
    const auto normalByte = [](float n) { return Truncated<std::uint8_t>((n + 1) * 255 / 2); };
    // A normal turns with its position, or the model is lit as if seen edge-on.
    const auto turned = [](Vector3 v) { return InM3Axes(InFileAxes(v)); };
    // A vector (1, 2, 3) of the program is (1, -3, 2) in the model file's axes and ends as (-3,
    // -1, 2).
    const Vector3 normal = turned(source.normal);
    M3Vertex vertex{
        .position = turned(source.pos),
        .weights = source.weights,
        .normal = {normalByte(normal.x), normalByte(normal.y), normalByte(normal.z)},
        .uv = {Truncated<std::int16_t>(source.texcoords.x * TexCoordUnits),
               Truncated<std::int16_t>(source.texcoords.y * TexCoordUnits)},
    };
    for (std::size_t slot = 0; slot < source.weights.size(); ++slot) {
        // A slot without weight keeps lookup 0 and adds no bone to the region. Bones are shifted
        // by one: the model's bone 0 is stored as 1.
        if (source.weights[slot] != 0)
            vertex.lookups[slot] =
                PlaceOf<std::uint16_t>(regionBones, source.boneIndices[slot] + 1);
    }
    return vertex;
}

void AddRegion(M3Mesh& mesh, const Model& model, const ModelGeoset& geoset)
{
    M3Region& region = mesh.regions.emplace_back();
    region.firstVertex = mesh.vertices.size();
    region.vertexCount = geoset.vcount;
    region.firstIndex = mesh.indices.size();
    region.indexCount = geoset.icount;
    region.firstLookup = mesh.boneLookup.size();

    std::vector<std::uint16_t> bones;
    for (const ModelVertex& vertex :
         std::span(model.origVertices).subspan(geoset.vstart, geoset.vcount))
        mesh.vertices.push_back(BuildVertex(vertex, bones));
    // Indices count from the region's first vertex: with `vstart` 100, index 103 becomes 3.
    for (const std::uint16_t index : std::span(model.indices).subspan(geoset.istart, geoset.icount))
        mesh.indices.push_back(index - geoset.vstart);

    // Known only now, as `BuildVertex` collects the bones while the vertices are added.
    region.boneCount = region.lookupCount = bones.size();
    mesh.boneLookup.insert(mesh.boneLookup.end(), bones.begin(), bones.end());
}

int EntryOf(const std::vector<std::int16_t>& lookup, std::size_t index)
{
    return index < lookup.size() ? lookup[index] : -1;
}

std::size_t MaterialOf(M3Export& job, const ModelTexUnit& unit)
{
    const Model& model = job.model;
    const PassTables& tables = model.passTables;
    const int texture = IndexOrNone(EntryOf(tables.texLookup, unit.textureid), model.TextureList);
    const ModelRenderFlags render = tables.renderFlags[unit.flagsIndex];
    const int color = IndexOrNone(unit.colorIndex, model.colors);

    // The texture animation and `isBody` are not compared, so the unit that first needs the
    // material decides them.
    const auto isSame = [&](const M3MaterialKey& key) {
        return key.texture == texture && key.blend == render.blend && key.flags == render.flags &&
               key.color == color;
    };
    const std::size_t place = std::ranges::find_if(job.materials, isSame) - job.materials.begin();
    if (place == job.materials.size()) {
        job.materials.push_back(
            {.texture = texture,
             .flags = render.flags,
             .blend = render.blend,
             .texAnim = IndexOrNone(EntryOf(tables.texAnimLookup, unit.texanimid), model.texAnims),
             .color = color,
             .isBody = model.isChar && model.geosets[unit.op].id == 0 && color >= 0});
    }
    return place;
}

} // namespace

M3Mesh BuildM3Mesh(M3Export& job, ByteView viewFile, bool allUnits)
{
    const Model& model = job.model;
    M3Mesh mesh;
    // Hidden geosets keep `NoRegion`: with the first and third of three shown, the list is 0, -1,
    // 1.
    std::vector<int> regionOf(model.geosets.size(), NoRegion);
    for (std::size_t geoset = 0; geoset < model.geosets.size(); ++geoset) {
        if (model.showGeosets[geoset]) {
            regionOf[geoset] = static_cast<int>(mesh.regions.size());
            AddRegion(mesh, model, model.geosets[geoset]);
        }
    }

    const ByteReader view(viewFile);
    const auto header = view.at<ModelViewHeader>(0);
    for (const ModelTexUnit& unit :
         view.arrayAt<ModelTexUnit>(header.ofsTextureUnits, header.nTextureUnits)) {
        // The bounds are tested before `regionOf` is read, and `MaterialOf` relies on `flagsIndex`
        // having been tested here.
        const bool isShown = unit.op < regionOf.size() && regionOf[unit.op] != NoRegion &&
                             unit.flagsIndex < model.passTables.renderFlags.size();
        // Without `allUnits`, only units whose lookup entry is 0 are kept; an entry out of range
        // gives -1 and is dropped.
        if (isShown && (allUnits || EntryOf(model.passTables.texUnitLookup, unit.texunit) == 0)) {
            PlaceOf(mesh.batches, {.region = static_cast<std::uint16_t>(regionOf[unit.op]),
                                   .material = static_cast<std::uint16_t>(MaterialOf(job, unit))});
        }
    }
    return mesh;
}

void WriteM3Mesh(M3Export& job, const M3Mesh& mesh)
{
    M3File& file = job.file;
    ByteWriter vertices;
    vertices.writeArray(mesh.vertices);
    // The vertices are stored as plain bytes, so the count is 32 for each vertex.
    file.model.vertexBytes = file.WriteM3Block({"U8__"}, vertices.size(), vertices.bytes());
    file.model.divisions =
        file.writeOne(M3Division{file.write(mesh.indices), file.write(mesh.regions),
                                 file.write(mesh.batches), file.writeOne(M3Section())});
    file.model.boneLookup = file.write(mesh.boneLookup);
}

} // namespace lumbrix
