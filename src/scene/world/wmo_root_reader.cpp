/*
 * Reads the root file in a single pass over its chunks. Each known chunk fills a list of the
 * result, with positions turned to the program's axes and name offsets replaced by the names
 * themselves. Counts come from MOHD and names from MOTX and MODN, so these have to precede the
 * chunks that use them. Groups, sets and batches refer to the lists by index, so records keep the
 * file's order.
 */
#include "data/axes.h"
#include "data/game_text.h"
#include "platform/text.h"
#include "scene/world/chunked_file.h"
#include "scene/world/wmo_data.h"

namespace lumbrix {
namespace {

// Doodad names and the model names of doodads both pass through here, so the two are spelt alike.
std::string CapitalisedNameAt(ByteView names, std::size_t offset)
{
    std::string name = NameAt(names, offset);
    CapitaliseWords(name);
    return name;
}

// Both lists grow together, because a material and its texture name share an index.
void ReadMaterials(const FileChunk& chunk, ByteView textureNames, WMORootData& root)
{
    for (const auto& record : chunk.records<WMOMaterialRecord>(root.header.nMaterials)) {
        root.materials.push_back({record});
        root.textureNames.push_back(CapitalisedNameAt(textureNames, record.textureOffset));
    }
}

void ReadLights(const FileChunk& chunk, WMORootData& root)
{
    for (auto record : chunk.records<WMOLightRecord>(root.header.nLights)) {
        record.position = ConvertPositionAxes(record.position);
        // The product is not limited to 1: a full red of 255 with an intensity of 2 gives 2.
        const Vector3 diffuse = record.colour.unpacked().xyz() * record.intensity;
        root.lights.push_back({record, WithW(diffuse, 1)});
    }
}

// The list drops the offsets, so it cannot resolve a doodad's `nameOffset`. In "ab", two zeros,
// "cd", two zeros, the second name has index 1 but offset 4.
void ReadDoodadNames(const FileChunk& chunk, WMORootData& root)
{
    // Zero bytes pad each name to a multiple of four.
    for (const std::string_view name : Split(AsText(chunk.data), '\0'))
        if (!name.empty())
            root.doodadNames.push_back(CapitalisedNameAt(AsBytes(name), 0));
}

void ReadDoodadSets(const FileChunk& chunk, WMORootData& root)
{
    for (const auto& record : chunk.records<WMODoodadSetRecord>(root.header.nDoodadSets)) {
        // The view spans just the field's 20 bytes, since a name that fills them has no zero to
        // end it.
        const ByteView name = AsBytes({record.name.data(), record.name.size()});
        root.doodadSets.push_back({NameAt(name, 0), record.start, record.count});
    }
}

void ReadDoodads(const FileChunk& chunk, ByteView modelNames, WMORootData& root)
{
    // No record may be skipped, even one without a name, or the sets and the groups' references
    // would point at the wrong doodads.
    for (auto record : chunk.records<WMODoodadRecord>()) {
        record.position = ConvertPositionAxes(record.position);
        WMODoodad doodad{record, CapitalisedNameAt(modelNames, record.nameOffset)};
        // The colour is the doodad's own; the nearest light later supplies only the direction.
        doodad.lightColour = record.colour.unpacked().xyz();
        root.doodads.push_back(std::move(doodad));
    }
}

void ReadPortals(const FileChunk& chunk, WMORootData& root)
{
    root.portals = chunk.records<WMOPortal>(root.header.nPortals);
    for (WMOPortal& portal : root.portals)
        std::ranges::transform(portal, portal.begin(), ConvertPositionAxes);
}

void ReadFogs(const FileChunk& chunk, WMORootData& root)
{
    for (auto record : chunk.records<WMOFogRecord>()) {
        record.position = ConvertPositionAxes(record.position);
        // Turns the fraction into a distance: 0.25 with an `end` of 400 becomes 100.
        record.start *= record.end;
        root.fogs.push_back({record, record.colour.unpacked()});
    }
}

} // namespace

WMORootData ReadWMORoot(ByteView file)
{
    // Counts and names serve only the chunks that follow them.
    WMORootData root;
    // These views point into `file` and serve only during this call; the names taken from them are
    // stored as strings.
    ByteView textureNames;
    ByteView modelNames;
    for (auto chunk = ChunkAt(file, 0); chunk; chunk = ChunkAt(file, chunk->end())) {
        const std::string& id = chunk->id;
        if (id == "MOHD") {
            root.header = PaddedRecordAt<WMOHeader>(file, chunk->offset);
        } else if (id == "MOTX") {
            textureNames = chunk->data;
        } else if (id == "MOMT") {
            ReadMaterials(*chunk, textureNames, root);
        } else if (id == "MOGN") {
            // Copied, not viewed, because groups look their names up long after the root file's
            // bytes are gone.
            root.groupNames = chunk->records<std::uint8_t>();
        } else if (id == "MOGI") {
            root.groupInfos = chunk->records<WMOGroupInfo>(root.header.nGroups);
        } else if (id == "MOLT") {
            ReadLights(*chunk, root);
        } else if (id == "MODN") {
            modelNames = chunk->data;
            ReadDoodadNames(*chunk, root);
        } else if (id == "MODS") {
            ReadDoodadSets(*chunk, root);
        } else if (id == "MODD") {
            ReadDoodads(*chunk, modelNames, root);
        } else if (id == "MOPV") {
            ReadPortals(*chunk, root);
        } else if (id == "MOPR") {
            root.portalRefs = chunk->records<WMOPortalRef>();
        } else if (id == "MFOG") {
            ReadFogs(*chunk, root);
        }
    }
    return root;
}

} // namespace lumbrix
