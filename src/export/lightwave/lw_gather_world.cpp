/*
 * Turns a WMO or a map tile into Lightwave's records. A WMO becomes one layer, in which each batch
 * brings its own points, triangles, normals and surface, and each group is a part. A tile gives
 * points alone. Polygons refer to parts and surfaces by index, so the counts are read before the
 * new entries are added.
 */
#include "data/axes.h"
#include "export/export_textures.h"
#include "export/lightwave/lw_gather.h"
#include "platform/log.h"
#include "scene/world/map_tile.h"
#include "scene/world/wmo.h"

namespace lumbrix {
namespace {

Vector3 FromFileAxes(Vector3 v)
{
    return ToLightwave(ConvertPositionAxes(v));
}

void AddBatch(LWLayer& layer, const WMOGroupPart& group, const WMOBatch& batch,
              const LWPolygon& tags)
{
    // `maxIndex` is inclusive, so without this an empty batch with the range 0 to 0 would still
    // add a point.
    if (batch.count == 0)
        return;

    const std::size_t firstPoint = layer.points.size();
    for (std::size_t index = batch.minIndex; index <= batch.maxIndex; ++index) {
        const WMOColour colour = group.hasVertexColours ? group.vertexColours[index] : WMOColour();
        layer.points.push_back({FromFileAxes(group.vertices[index]),
                                group.texCoords[index],
                                {colour.r, colour.g, colour.b, colour.a}});
    }
    // The corners are already in their new order, so each normal is found by going back from its
    // point. With `firstPoint` 40 and `minIndex` 100, point 43 is vertex 103.
    for (LWPolygon& polygon :
         AddTriangles(layer, group.indicesOf(batch), batch.minIndex, firstPoint, tags)) {
        std::ranges::transform(polygon.points, polygon.normals.begin(), [&](std::size_t point) {
            return FromFileAxes(group.normals[point - firstPoint + batch.minIndex]);
        });
    }
}

void GatherLights(LWScene& scene, const WMO& wmo)
{
    // Pads the numbers to equal width: with 12 lights the fourth is `Light 03`.
    const std::size_t digits = std::to_string(wmo.lights.size()).size();
    for (const WMOLight& light : wmo.lights) {
        scene.lights.push_back({.name = fmt::format("{} Light {:0{}}", ExportStem(wmo.name),
                                                    scene.lights.size(), digits),
                                .position = ToLightwave(light.position),
                                .colour = light.colour.unpacked().xyz(),
                                .intensity = light.intensity,
                                .range = light.useAttenuation ? light.attenuationEnd : 0});
    }
}

} // namespace

LWObject GatherWMOForLW(const WMO& wmo, const LWPaths& paths, const ExportOptions& options,
                        LWScene& scene)
{
    LWObject object;
    LWLayer& layer = object.layers.emplace_back();
    layer.name = ExportStem(wmo.name);
    layer.normalMapName = layer.name + "_NormalMap";
    // The layer has a single colour map, so one group with colours is enough to have it written
    // for all points. Points of the other groups carry a default `WMOColour`.
    layer.hasVertexColours = std::ranges::any_of(wmo.groups, &WMOGroupPart::hasVertexColours);

    TextureFiles textures;
    for (const WMOGroupPart& group : wmo.groups) {
        for (const WMOBatch& batch : group.batches) {
            const WMOMaterial* const material = wmo.materialOf(batch);
            const TextureRef texture = wmo.textureOf(batch);
            Log("Texture: {}", texture.name());
            const fs::path image = textures.save(texture, paths.images, options.preserveDirs);

            // Both indices point one past the end for now. The surface follows at once, and the
            // group's name after its last batch, so all its batches share one part.
            AddBatch(layer, group, batch,
                     {.part = object.tags.size(), .surface = object.surfaces.size()});
            object.surfaces.push_back(
                {.name = image.stem(),
                 .comment = texture.name(),
                 .image = image.lexically_proximate(paths.content),
                 .colour = {0.75f, 0.75f, 0.75f},
                 .cullBackFaces = !material || !(material->flags & WMOMaterial::TwoSided),
                 .hasVertexColours = layer.hasVertexColours});
        }
        object.tags.push_back(group.name);
    }

    Log("Completed WMO Gathering. Building Basic Scene Data...");
    if (options.lightwave.lights)
        GatherLights(scene, wmo);
    Log("Compiled Scene Data. Checking Doodads...");
    return object;
}

LWObject GatherADTForLW(const MapTile& tile)
{
    LWLayer layer{.name = ExportStem(tile.name)};
    for (const MapChunk& chunk : tile.chunks) {
        for (const auto& [x, y, z] : chunk.vertices)
            layer.points.push_back({{z, y, -x}});
    }
    return {.layers = {std::move(layer)}};
}

} // namespace lumbrix
