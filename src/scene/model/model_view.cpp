/*
 * Turns the bytes of a view file into the triangles, geosets and render passes of a `ModelView`.
 * The order of the steps matters: the indices are resolved first, the geosets' ranges are then cut
 * to fit them, and the passes copy those repaired ranges. Bad references are not errors here: a
 * broken triangle collapses, and a texture unit that cannot be used gets no pass. Only a wrong
 * magic number is reported by this code itself, as a `FormatError`.
 */
#include "scene/model/model_view.h"

#include "scene/model/model_data.h"

#include <algorithm>
#include <limits>

namespace lumbrix {

namespace {

constexpr std::size_t TriangleCorners = 3;

/// A triangle with a corner that does not exist shrinks to a point, so that the geosets' ranges
/// stay as they are.
std::vector<std::uint16_t> ReadIndices(const ByteReader& file, const ModelViewHeader& header,
                                       std::size_t vertexCount)
{
    // Indices go through two tables: a triangle corner picks an entry of `vertexOf`, and that
    // entry names the model's vertex.
    const auto vertexOf = file.arrayAt<std::uint16_t>(header.ofsIndices, header.nIndices);
    auto indices = file.arrayAt<std::uint16_t>(header.ofsTriangles, header.nTriangles);
    // Leftover corners are dropped, so 8 become 6. Without vertices the list has to be empty, as
    // even the fallback vertex 0 below would not exist.
    indices.resize(vertexCount == 0 ? 0 : indices.size() - indices.size() % TriangleCorners);

    for (std::size_t first = 0; first < indices.size(); first += TriangleCorners) {
        const auto triangle = std::span(indices).subspan(first, TriangleCorners);
        bool whole = true;
        std::uint16_t point = 0;
        for (std::uint16_t& corner : triangle) {
            // `point` ends as the last corner that resolved. If the corners give 12, missing and
            // 14, all three become 14; if none resolves, all become 0.
            if (corner < vertexOf.size() && vertexOf[corner] < vertexCount)
                point = corner = vertexOf[corner];
            else
                whole = false;
        }
        if (!whole)
            std::ranges::fill(triangle, point);
    }
    return indices;
}

/// Cuts the geoset's triangles to those that exist, and makes its vertex range hold them.
void RepairRanges(ModelGeoset& geoset, std::span<const std::uint16_t> indices,
                  std::size_t vertexCount)
{
    // The start is clamped first, so that the subtraction for the count cannot wrap. With 12
    // indices, a start of 9 and a count of 6 leave 3; a start of 10 leaves 2, which is no whole
    // triangle and so becomes 0.
    geoset.istart = std::min<std::size_t>(geoset.istart, indices.size());
    geoset.icount = std::min<std::size_t>(geoset.icount, indices.size() - geoset.istart);
    geoset.icount -= geoset.icount % TriangleCorners;

    // The range only grows from here. A record of vertices 10 to 14 whose triangles also name
    // vertex 20 ends up as 10 to 20, a count of 11.
    std::size_t start = std::min<std::size_t>(geoset.vstart, vertexCount);
    std::size_t end = std::min<std::size_t>(geoset.vstart + geoset.vcount, vertexCount);
    for (const std::size_t vertex : indices.subspan(geoset.istart, geoset.icount)) {
        start = std::min(start, vertex);
        end = std::max(end, vertex + 1);
    }
    // All 65,536 vertices are more than the record can count.
    const bool countable = end - start <= std::numeric_limits<std::uint16_t>::max();
    // A geoset whose range cannot be counted loses its triangles too, and so gets no pass in
    // `ReadModelView`.
    geoset.vstart = start;
    geoset.vcount = countable ? end - start : 0;
    if (!countable)
        geoset.icount = 0;
}

// Only the index is checked. The entry comes back as it stands, and `MakePass` uses a texture
// entry of 0 or more directly as an index into `textureDefs`.
int EntryOrNone(const std::vector<std::int16_t>& lookup, std::size_t index)
{
    return index < lookup.size() ? lookup[index] : -1;
}

ModelRenderPass MakePass(const ModelTexUnit& unit, const ModelGeoset& geoset,
                         const ModelData& model, bool useEnvMapping)
{
    const PassTables& tables = model.passTables;
    // `ReadModelView` has checked `flagsIndex` and `op` before the call; nothing here checks them
    // again.
    const auto [flags, blend] = tables.renderFlags[unit.flagsIndex];

    ModelRenderPass pass;
    pass.indexStart = geoset.istart;
    pass.indexCount = geoset.icount;
    pass.vertexStart = geoset.vstart;
    pass.vertexEnd = geoset.vstart + geoset.vcount;
    pass.geoset = unit.op;
    pass.p = geoset.BoundingBox[0].z;

    pass.tex = EntryOrNone(tables.texLookup, unit.textureid);
    // On a model without colours, a colour index keeps its pass from being drawn.
    pass.color = model.colors.empty() ? std::max<int>(unit.colorIndex, -1)
                                      : IndexOrNone(unit.colorIndex, model.colors);
    pass.opacity = EntryOrNone(tables.transparencyLookup, unit.transid);
    if (!(unit.flags & ModelTexUnit::NoTextureAnimation))
        pass.texanim = EntryOrNone(tables.texAnimLookup, unit.texanimid);
    if (pass.tex >= 0) {
        pass.swrap = model.textureDefs[pass.tex].flags & ModelTextureDef::WrapS;
        pass.twrap = model.textureDefs[pass.tex].flags & ModelTextureDef::WrapT;
    }

    pass.blendmode = blend;
    pass.cull = !(flags & ModelRenderFlags::TwoSided) && blend == BlendMode::Opaque;
    pass.trans = blend > BlendMode::Opaque && pass.opacity > 0;
    pass.unlit = flags & ModelRenderFlags::Unlit;
    pass.noZWrite = flags & ModelRenderFlags::NoZWrite;
    pass.billboard = flags & ModelRenderFlags::Billboard;
    // The size test is written out because `EntryOrNone` returns -1 for a missing entry as well,
    // and -1 is the very value that asks for the mapping.
    pass.useEnvMap = useEnvMapping && pass.billboard && blend > BlendMode::Alpha &&
                     unit.texunit < tables.texUnitLookup.size() &&
                     tables.texUnitLookup[unit.texunit] == -1;
    return pass;
}

} // namespace

ModelView ReadModelView(ByteView bytes, const ModelData& model, bool useEnvMapping)
{
    const ByteReader file(bytes);
    const auto header = file.at<ModelViewHeader>(0);
    // Checked before any offset or count of the header is used.
    if (header.magic != ViewMagic)
        throw FormatError("not a view file");

    ModelView view;
    view.indices = ReadIndices(file, header, model.origVertices.size());
    view.geosets = file.arrayAt<ModelGeoset>(header.ofsSubmeshes, header.nSubmeshes);
    view.showGeosets.assign(view.geosets.size(), true);
    for (ModelGeoset& geoset : view.geosets)
        RepairRanges(geoset, view.indices, model.origVertices.size());

    for (const auto& unit :
         file.arrayAt<ModelTexUnit>(header.ofsTextureUnits, header.nTextureUnits)) {
        // These tests guard the indexing here and in `MakePass`, and keep geosets without
        // triangles from getting passes.
        if (unit.op < view.geosets.size() && view.geosets[unit.op].icount > 0 &&
            unit.flagsIndex < model.passTables.renderFlags.size()) {
            view.passes.push_back(MakePass(unit, view.geosets[unit.op], model, useEnvMapping));
        }
    }
    // The layers of one geoset are blended over each other, so their order shows.
    std::ranges::stable_sort(view.passes, {}, &ModelRenderPass::geoset);
    return view;
}

} // namespace lumbrix
