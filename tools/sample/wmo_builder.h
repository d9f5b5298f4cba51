#pragma once

// A world object as a plain description, in the axes of the game's files, and the way to its files.
// Indices are written as they are given, so a test can describe a faulty object too.

#include "sample/archive_writer.h"
#include "sample/mesh.h"
#include "scene/world/wmo_data.h"

namespace lumbrix::sample {

struct WmoMaterial {
    std::string texture;
    std::uint32_t flags = 0; ///< of `WMOMaterialRecord`
    std::uint32_t blendMode = 0;
};

struct WmoPiece {
    Mesh mesh;
    int material = 0;
};

struct WmoGroup {
    /// Together at most 65,536 vertices.
    std::vector<WmoPiece> pieces;
    std::string name, description;
    bool indoor = false;
    /// Gives the group vertex colours.
    std::function<WMOColour(const MeshVertex&)> colourAt;
    std::vector<std::uint16_t> doodadRefs;
    std::uint8_t fog = 0;
};

struct WmoDoodad {
    std::string model;
    Vector3 position;
    Quaternion rotation;
    float scale = 1;
    WMOColour colour;
};

struct Wmo {
    std::vector<WmoMaterial> materials;
    std::vector<WmoGroup> groups;
    std::vector<WMOLightRecord> lights;
    std::vector<WmoDoodad> doodads;
    std::vector<WMODoodadSet> doodadSets;
    std::vector<WMOFogRecord> fogs;
};

/// The root file `name` and its group files, by their archive names.
Files BuildWmo(const std::string& name, const Wmo& wmo);

} // namespace lumbrix::sample
