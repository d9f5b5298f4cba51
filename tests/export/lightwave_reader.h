#pragma once

// Reads our Lightwave objects at the offsets of their format and our scenes at their keywords,
// for the values that assimp does not give back.

#include "data/vector.h"
#include "platform/files.h"

#include <map>
#include <string>
#include <vector>

namespace lumbrix::test {

/// A chunk and the chunks inside it, one line each: its path of ids and its own data.
using ChunkLines = std::vector<std::pair<std::string, Bytes>>;

/// The chunks of an IFF file from `begin`, whose lengths take `lengthSize` bytes.
void ReadChunks(ByteView file, std::size_t begin, std::size_t end, std::size_t lengthSize,
                const std::string& path, ChunkLines& lines);

struct ReadLayer {
    std::uint16_t number = 0, flags = 0;
    std::string name;
    std::vector<Vector3> points;
    /// By the type and name of a point map, such as "TXUV Texture": the values of each point.
    std::map<std::string, std::map<std::size_t, std::vector<float>>> pointMaps;
    std::vector<std::vector<std::size_t>> polygons;
    /// By the type of tag, "PART" or "SURF": the tag of each polygon.
    std::map<std::string, std::map<std::size_t, std::uint16_t>> polygonTags;
    /// By polygon and point.
    std::map<std::pair<std::size_t, std::size_t>, Vector3> normals;
};

struct ReadSurface {
    std::string name, comment;
    Vector3 colour;
    float diffuse = 0, luminosity = 0;
    std::uint16_t sides = 0;
    /// The path of its colour texture's clip.
    std::string image;
};

struct ReadObject {
    std::vector<std::string> tags;
    std::vector<ReadLayer> layers;
    std::vector<ReadSurface> surfaces;
};

/// Throws when a chunk ends early or a surface names a clip that is not there.
ReadObject ReadLightwaveObject(const fs::path& path);

/// An object, bone or light of a scene.
struct SceneItem {
    /// Such as "AddBone", and the rest of its line.
    std::string kind, id;
    /// By keyword, the rest of the line that it begins, for the lines up to the next item.
    std::map<std::string, std::string> settings;
    /// The value of the first key of each channel of its motion.
    std::vector<float> channels;

    /// The numbers of a setting's line.
    std::vector<float> numbers(const std::string& keyword) const;
};

std::vector<SceneItem> ReadLightwaveScene(const fs::path& path);

} // namespace lumbrix::test
