/*
 * Works out where an export's object, scene and images go, and turns index lists into the polygons
 * that the gatherers build on.
 */
#include "export/lightwave/lw_gather.h"

#include "platform/output_file.h"

namespace lumbrix {

LWPaths::LWPaths(const fs::path& chosen, const std::string& archiveFolder,
                 const ExportOptions& options)
    : content(fs::absolute(chosen).parent_path())
{
    const auto contentFolder = [&](const char* name) {
        return options.lightwave.preserveDirs ? content / name : content;
    };
    const auto fileIn = [&](const char* name) {
        return MakeDirectories(contentFolder(name), options.preserveDirs ? archiveFolder : "") /
               chosen.filename();
    };
    object = fileIn("Objects");
    scene = fileIn("Scenes").replace_extension(".lws");
    images = contentFolder("Images");
}

std::span<LWPolygon> AddTriangles(LWLayer& layer, std::span<const std::uint16_t> indices,
                                  std::size_t firstVertex, std::size_t firstPoint,
                                  const LWPolygon& tags)
{
    const auto pointAt = [&](std::size_t corner) {
        return firstPoint + indices[corner] - firstVertex;
    };
    // Swapping the last two corners turns the winding round. With `firstVertex` 100 and
    // `firstPoint` 40, the indices 100, 101, 102 become the points 40, 42, 41.
    for (std::size_t k = 0; k < indices.size(); k += 3)
        layer.polygons.emplace_back(tags).points = {pointAt(k), pointAt(k + 2), pointAt(k + 1)};
    // The span holds only until the layer gets another polygon, which may move them all.
    return std::span(layer.polygons).last(indices.size() / 3);
}

} // namespace lumbrix
