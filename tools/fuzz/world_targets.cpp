// A world object with its group files, and a map tile: drawn and exported.

#include "export/lightwave/modelexport_lwo.h"
#include "export/modelexport_obj.h"
#include "fuzz/workbench.h"
#include "sample/adt_builder.h"
#include "sample/models/names.h"
#include "sample/wmo_builder.h"
#include "scene/labels.h"
#include "scene/scene.h"
#include "scene/world/map_tile.h"
#include "scene/world/wmo.h"

#include <set>

namespace lumbrix::fuzz {
namespace {

using namespace sample;

constexpr const char* RootFile = "World\\Hut.wmo";
// The root comes first, then its groups in the order of their numbers. The furnished object below
// fills all three sections.
constexpr std::array ObjectFiles{RootFile, "World\\Hut_000.wmo", "World\\Hut_001.wmo"};
constexpr const char* TileFile = "World\\Field_32_48.adt";

std::vector<Bytes> ObjectSeeds()
{
    const auto grey = [](const MeshVertex&) { return WMOColour{128, 128, 128}; };
    const Wmo bare{.materials = {{TinyTexture}}, .groups = {{{{Quad()}}}}};
    // The two numbers of a doodad set are its first doodad and its count, so "Feast" holds only
    // the second doodad. RunObject chooses the last set, which is this one.
    const Wmo furnished{
        .materials = {{TinyTexture}, {.texture = TinyTexture, .blendMode = 1}},
        .groups = {{{{Quad()}, {Quad(2, 2), 1}}, "Outside", "Walls", false, nullptr, {0}},
                   {{{Quad()}}, "Room", "", true, grey, {0, 1}}},
        .lights = {{.useAttenuation = 1, .intensity = 1, .attenuationEnd = 30}},
        .doodads = {{SparkleEffect}, {SparkleEffect, AxisZ}},
        .doodadSets = {{"Set_$DefaultGlobal", 0, 1}, {"Feast", 1, 1}},
        .fogs = {{.end = 100, .start = 0.5f}}};
    return {JoinFiles(ObjectFiles, BuildWmo(RootFile, bare)),
            JoinFiles(ObjectFiles, BuildWmo(RootFile, furnished))};
}

bool RunObject(ByteView input)
{
    constexpr std::uint32_t Step = 100;

    InstallFiles(ObjectFiles, input);
    Scene scene;
    scene.LoadWMO(RootFile);
    WMO& object = *scene.wmo();
    // The signed size makes this -1, not a huge number, when the object has no sets.
    object.doodadSet = static_cast<int>(std::ssize(object.doodadSets)) - 1;
    // Tries one group alone and then all together; in this order, the exporters below get the
    // object with all groups loaded.
    for (const int group : {0, WMO::AllGroups}) {
        object.loadGroup(group);
        WorldObjectLabel(object, group);
        object.update(Step);
        DrawFrame(scene);
    }

    const fs::path path = fs::path(ExportFolder) / "Hut.out";
    // Each result is stored first, so that the second export runs even if the first is refused.
    const bool asObj = Succeeds([&] { ExportWMOtoOBJ(object, path, {}); });
    const bool asLightwave = Succeeds([&] { ExportWMOtoLWO(object, path, {}); });
    // `front()` needs at least one group, so the check for an empty list has to stand before it.
    return asObj && asLightwave && !object.groups.empty() && object.groups.front().ok;
}

std::vector<Bytes> TileSeeds()
{
    // A pond of one cell by one has two by two corners, each with a height and a depth.
    constexpr std::size_t Corners = 4;
    const Bytes map(AlphaMapSize, 128);
    TileLiquidLayer pond{{.type = 5, .width = 1, .height = 1}};
    pond.heights.assign(Corners, 1);
    pond.depths.assign(Corners, 128);

    // Each becomes chunk 0 of a tile of its own: one with a shadow and holes, one with compressed
    // alpha maps, one with a liquid grid and one with a liquid layer. A fault then points to a
    // single feature.
    const AdtChunk chunks[] = {
        {.layers = {{0}, {1, map}}, .shadow = map, .holes = 1},
        {.layers = {{0}, {1, map, AlphaKind::Compressed}, {0, map, AlphaKind::Compressed}}},
        {.layers = {{0}}, .flags = MapChunkHeader::River, .liquidGrid = LevelLiquid(1)},
        {.layers = {{0}}, .liquidLayers = {pond}},
    };
    std::vector<Bytes> seeds;
    for (const AdtChunk& chunk : chunks)
        seeds.push_back(BuildAdt({.textures = {TinyTexture, TinyTexture}, .chunks = {{0, chunk}}}));
    return seeds;
}

/// Exporting takes ten times as long as the rest and writes only the vertices, which most inputs
/// leave as they were.
bool HasNewGround(const MapTile& tile)
{
    // Lives as long as the process, so the result depends on earlier inputs. An input run alone in
    // a new process always counts as new.
    static std::set<std::size_t> seen;
    std::size_t digest = 0;
    for (const MapChunk& chunk : tile.chunks) {
        // Only chunks that are present add to the digest; a tile without any has the digest 0. The
        // sum may wrap around, since it is only compared for equality.
        if (chunk.present)
            digest += std::hash<std::string_view>()(
                {reinterpret_cast<const char*>(chunk.vertices.data()), sizeof chunk.vertices});
    }
    return seen.insert(digest).second;
}

bool RunTile(ByteView input)
{
    // The file does not tell how wide its maps are, and the scene reads the narrow ones.
    ReadMapTile(input, TileFile, true);

    Install(TileFile, input);
    Scene scene;
    // The scene reads the installed file by its name, so this must follow `Install`. It is a
    // second reading, apart from the one above, whose result is dropped.
    scene.LoadADT(TileFile);
    const MapTile* tile = scene.adt();
    if (!tile)
        return false;
    DrawFrame(scene);
    const auto save = [&] { ExportADTtoLWO(*tile, fs::path(ExportFolder) / "Field.lwo", {}); };
    // Known ground skips the export and counts as passed; new ground passes only if the export
    // succeeds. Either way, chunk (0, 0), the one that the seeds fill, must be present for the
    // input to have gone all the way.
    return (!HasNewGround(*tile) || Succeeds(save)) && tile->chunkAt(0, 0).present;
}

} // namespace

const Target WorldObjectTarget{"wmo", Format::Records, ObjectSeeds, RunObject};
const Target TileTarget{"adt", Format::Records, TileSeeds, RunTile};

} // namespace lumbrix::fuzz
