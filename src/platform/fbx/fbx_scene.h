#pragma once

// What an FBX file of ours holds: one skinned mesh, its skeleton and its animations. The y axis
// points up, and a unit is a centimetre.

#include "platform/files.h"

#include <array>
#include <string>

namespace lumbrix::fbx {

using Double3 = std::array<double, 3>;

struct DocumentInfo {
    std::string title, subject, author, keywords, revision;
};

/// A Phong material whose diffuse colour is a texture.
struct Material {
    std::string name;
    Double3 ambient;
    /// Beside the FBX file.
    fs::path texture;
};

struct Mesh {
    /// One of each per control point.
    std::vector<Double3> positions, normals;
    std::vector<std::array<double, 2>> uvs;
    /// One of each per triangle.
    std::vector<std::array<std::int32_t, 3>> triangles;
    std::vector<std::int32_t> materials;
};

struct Bone {
    std::string name;
    /// -1 for a bone that hangs from the skeleton's root.
    int parent = -1;
    /// At rest, from the parent and from the origin. No bone is turned or scaled at rest.
    Double3 offset{}, position{};
    /// A limb has a length; every other bone is a joint of the skeleton's size.
    std::optional<double> limbLength;
    /// The control points that the bone moves, and how much.
    std::vector<std::int32_t> points;
    std::vector<double> weights;
};

/// Rotations are degrees about x, then y, then z.
enum class Channel { Translation, Rotation, Scaling };

struct Curves {
    int bone = 0;
    Channel channel = Channel::Translation;
    /// Else cubic.
    bool linear = true;
    /// Milliseconds, ascending, and for each of x, y and z the values at those times.
    std::vector<std::uint32_t> times;
    std::array<std::vector<float>, 3> values;
};

struct AnimationStack {
    std::string name;
    std::uint32_t milliseconds = 0;
    std::vector<Curves> curves;
};

struct Scene {
    DocumentInfo info;
    /// Of the mesh, and of the skeleton's root.
    std::string name;
    Mesh mesh;
    std::vector<Material> materials;
    double skeletonSize = 0;
    std::vector<Bone> bones;
    std::vector<AnimationStack> stacks;
};

/// Writes binary FBX 7.4. Throws `FileError`.
void Save(const Scene& scene, const fs::path& path);

} // namespace lumbrix::fbx
