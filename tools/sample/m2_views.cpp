/*
 * Turns the views of a model description into view files while gathering the vertices and lookup
 * tables that the model file needs. `viewFile` adds a view's geosets and then its passes, and
 * `putShared` writes what has been gathered, so it must follow the calls for all views it should
 * cover. Vertices, the vertex list and the lookups grow from view to view, whereas triangles,
 * geosets and units start afresh in each one. Indices into the growing tables therefore count from
 * the first view, not from the current one.
 */
#include "sample/m2_views.h"

#include <limits>
#include <stdexcept>
#include <type_traits>

namespace lumbrix::sample {
namespace {

BoundingSphere BoundsOf(std::span<const ModelVertex> vertices)
{
    BoundingSphere bounds;
    // Starts at a real vertex, so that the box does not stretch to the origin. Without vertices
    // the default bounds remain.
    if (!vertices.empty())
        bounds.min = bounds.max = vertices.front().pos;
    for (const ModelVertex& vertex : vertices) {
        for (const auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
            bounds.min.*axis = std::min(bounds.min.*axis, vertex.pos.*axis);
            bounds.max.*axis = std::max(bounds.max.*axis, vertex.pos.*axis);
        }
    }
    // Half the box's diagonal: sides of 2, 2 and 1 have a diagonal of 3 and give 1.5.
    bounds.radius = (bounds.max - bounds.min).length() / 2;
    return bounds;
}

/// Returns the index of the entry.
template <class Entry>
std::uint16_t Append(std::vector<Entry>& table, std::type_identity_t<Entry> entry)
{
    table.push_back(entry);
    // Unused lead entries count too: after a lead of 3 the first entry gets index 3.
    return static_cast<std::uint16_t>(table.size() - 1);
}

} // namespace

/// The unused entries point at nothing, and draw plainly.
ViewWriter::ViewWriter(const M2UnitTableLead& lead)
    : renderFlags(lead.renderFlags), textureLookup(lead.textureLookup, -1),
      unitLookup(lead.unitLookup, 0), transparencyLookup(lead.transparencyLookup, -1),
      textureAnimationLookup(lead.textureAnimationLookup, -1)
{
}

/// Every pass gets an entry of its own in each of the model's lookups.
ModelTexUnit ViewWriter::addUnit(const M2Pass& pass)
{
    ModelTexUnit unit;
    // The lookup still gets an entry for such a pass, holding -1.
    unit.flags = pass.textureAnimation < 0 ? ModelTexUnit::NoTextureAnimation : 0;
    unit.op = unit.op2 = pass.geoset;
    unit.colorIndex = pass.color;
    unit.flagsIndex = Append(renderFlags, {pass.flags, pass.blend});
    unit.texunit = Append(unitLookup, pass.environmentMap ? -1 : 0);
    unit.textureid = Append(textureLookup, pass.texture);
    unit.transid = Append(transparencyLookup, pass.transparency);
    unit.texanimid = Append(textureAnimationLookup, pass.textureAnimation);
    return unit;
}

/// The vertex list runs backwards within each geoset, so that a reader cannot get by without it.
ModelGeoset ViewWriter::addGeoset(const M2Geoset& geoset, std::vector<std::uint16_t>& triangles)
{
    const std::size_t first = vertices.size(), count = geoset.mesh.vertices.size();
    const std::size_t firstCorner = triangles.size(), last = first + count - 1;
    for (const MeshVertex& v : geoset.mesh.vertices) {
        // The subtraction relies on the vertex not being added yet. With `first` 4 and `count` 3,
        // `last` is 6 and the entries 4, 5 and 6 name the vertices 6, 5 and 4.
        vertexList.push_back(last - (vertices.size() - first));
        vertices.push_back({v.position, v.skin.weights, v.skin.bones, v.normal, v.uv});
    }
    // Corners are positions in the vertex list, not vertices. In the same example corner 0 becomes
    // 6, and entry 6 leads back to vertex 4.
    for (const std::uint16_t corner : geoset.mesh.triangles)
        triangles.push_back(last - corner);
    // The vertices of all views so far count together, the corners only within this view.
    if (std::max(vertices.size(), triangles.size()) > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("a model holds at most 65535 vertices and triangle corners");

    const BoundingSphere bounds = BoundsOf(std::span(vertices).subspan(first));
    return {.id = geoset.id,
            .vstart = static_cast<std::uint16_t>(first),
            .vcount = static_cast<std::uint16_t>(count),
            .istart = static_cast<std::uint16_t>(firstCorner),
            .icount = static_cast<std::uint16_t>(geoset.mesh.triangles.size()),
            .nSkinnedBones = geoset.bones.skinned,
            .StartBones = geoset.bones.start,
            .rootBone = geoset.bones.root,
            .nBones = geoset.bones.count,
            .BoundingBox = {bounds.min, bounds.max},
            .radius = bounds.radius};
}

Bytes ViewWriter::viewFile(const M2View& view)
{
    std::vector<std::uint16_t> triangles;
    std::vector<ModelGeoset> geosets;
    std::vector<ModelTexUnit> units;
    std::ranges::transform(view.geosets, std::back_inserter(geosets),
                           [&](const M2Geoset& geoset) { return addGeoset(geoset, triangles); });
    std::ranges::transform(view.passes, std::back_inserter(units),
                           [&](const M2Pass& pass) { return addUnit(pass); });

    ByteWriter out;
    ModelViewHeader h{ViewMagic};
    // Keeps room for the header, whose counts and offsets become known as the arrays are written;
    // `patch` then fills it in.
    out.fill(sizeof h);
    // Includes the entries of earlier views, without which this view's corners would point too
    // far.
    Put(out, vertexList, h.nIndices, h.ofsIndices);
    Put(out, triangles, h.nTriangles, h.ofsTriangles);
    Put(out, geosets, h.nSubmeshes, h.ofsSubmeshes);
    Put(out, units, h.nTextureUnits, h.ofsTextureUnits);
    out.patch(0, h);
    return out.take();
}

void ViewWriter::putShared(ByteWriter& file, ModelHeader& h) const
{
    Put(file, vertices, h.nVertices, h.ofsVertices);
    h.boundSphere = h.collisionSphere = BoundsOf(vertices);
    Put(file, renderFlags, h.nTexFlags, h.ofsTexFlags);
    Put(file, textureLookup, h.nTexLookup, h.ofsTexLookup);
    Put(file, unitLookup, h.nTexUnitLookup, h.ofsTexUnitLookup);
    Put(file, transparencyLookup, h.nTransparencyLookup, h.ofsTransparencyLookup);
    Put(file, textureAnimationLookup, h.nTexAnimLookup, h.ofsTexAnimLookup);
}

} // namespace lumbrix::sample
