#pragma once

// The content of a Lightwave object file and of a scene file, in Lightwave's axes. The gatherers
// fill these records and the writers know nothing else.

#include "data/vector.h"
#include "platform/files.h"
#include "platform/image.h"

#include <array>
#include <string>

namespace lumbrix {

/// From the program's axes. Lightwave's are left-handed, so a triangle's winding turns round too.
constexpr Vector3 ToLightwave(Vector3 v)
{
    return {-v.z, v.y, -v.x};
}

struct LWPoint {
    Vector3 position;
    Vector2 uv;
    Pixel colour{255, 255, 255, 255};
};

struct LWWeightMap {
    std::string name;
    /// Points and their weights.
    std::vector<std::pair<std::size_t, float>> entries;
};

struct LWPolygon {
    std::array<std::size_t, 3> points{};
    std::array<Vector3, 3> normals{};
    /// Into the object's `tags` and `surfaces`.
    std::size_t part = 0, surface = 0;
};

struct LWLayer {
    std::string name = "(unnamed)";
    std::vector<LWPoint> points;
    std::vector<LWWeightMap> weightMaps;
    std::vector<LWPolygon> polygons;
    bool hasVertexColours = false;
    /// Without a name, the polygons' normals are not written.
    std::string normalMapName;
};

struct LWSurface {
    std::string name, comment;
    /// Its colour texture, from the content folder.
    fs::path image;
    Vector3 colour;
    float diffuse = 1, luminosity = 0;
    bool cullBackFaces = true;
    bool hasVertexColours = false;
};

struct LWObject {
    /// The names of the parts.
    std::vector<std::string> tags;
    std::vector<LWLayer> layers;
    std::vector<LWSurface> surfaces;
};

/// The digit that begins the id of an item in a scene.
enum class LWItemType { Object = 1, Light = 2, Bone = 4 };

struct LWItemId {
    LWItemType type = LWItemType::Object;
    int number = 0;
};

/// Nothing in an exported scene moves, turns or is scaled: a position is the whole of a motion.
struct LWBone {
    std::string name;
    LWItemId parent;
    Vector3 restPosition;
    /// Of the bone's own name.
    bool hasWeightMap = false;
};

struct LWLight {
    std::string name;
    LWItemId parent;
    Vector3 position;
    /// May be above 1.
    Vector3 colour;
    float intensity = 1;
    /// The default serves unless it is above 0.
    float range = 0;
};

/// A scene of one object, the first layer of `objectPath`.
struct LWScene {
    fs::path objectPath;
    std::vector<LWBone> bones;
    std::vector<LWLight> lights;
};

// Both throw `FileError`.

/// The first layer must have points.
void WriteLWObject(const fs::path& path, const LWObject& object);
void WriteLWScene(const fs::path& path, const LWScene& scene);

} // namespace lumbrix
