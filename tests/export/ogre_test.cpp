/*
 * Exports a model to Ogre XML, has OgreXMLConverter turn it into binary files and back into XML,
 * and compares the numbers that return with those of the model in memory. The fixture's
 * constructor does the exporting and converting, so the test body and the comparison methods find
 * their files in place. Materials and triangles are read through Assimp from the exported mesh,
 * while geometry, bones and key frames come from the converted XML.
 */
#include "assimp_reader.h"
#include "export/ogre/modelexport_ogre.h"
#include "platform/archive_name.h"
#include "read_back.h"
#include "scene/scene_fixture.h"
#include "support/tools.h"

#include <fmt/core.h>

#include <set>

namespace lumbrix::test {
namespace {

constexpr int Anim = 0;

/// Axis times angle, which stays the same when a reader turns both round.
Vector3 RotationVector(float radians, Vector3 axis)
{
    // Normalizing first makes the length of the result depend on the angle alone. A zero axis has
    // no direction, so keyComparison handles that case before calling.
    return Normalized(axis) * radians;
}

/// Turns axes and angles, three numbers and one, into rotation vectors.
Values RotationVectors(const Values& angles, const Values& axes)
{
    const auto number = [](const Comparison::Value& value) { return std::get<float>(value); };
    Values vectors;
    // The bound tests the last of a key's three axis numbers, so a short list ends the loop early.
    // With two angles and five axis numbers only the first key is turned, as the second would need
    // index 5.
    for (std::size_t key = 0; key < angles.size() && 3 * key + 2 < axes.size(); ++key) {
        Append(vectors, RotationVector(number(angles[key]),
                                       {number(axes[3 * key]), number(axes[3 * key + 1]),
                                        number(axes[3 * key + 2])}));
    }
    return vectors;
}

class Ogre : public SceneTest {
protected:
    Ogre() : model(show(DistinctModel()))
    {
        fs::create_directory("out");
        fs::create_directory("back");
        // Only the mesh path is passed, yet the loop below also needs out/a.skeleton.xml, so the
        // export has to write both.
        ExportM2toOgreXml(model, "out/a.mesh.xml", {});
        // Our XML goes into Ogre's own files and comes back as Ogre writes it.
        for (const char* file : {"a.mesh", "a.skeleton"}) {
            RunTool({"OgreXMLConverter", "-q", fmt::format("out/{}.xml", file),
                     fmt::format("out/{}", file)});
            RunTool({"OgreXMLConverter", "-q", fmt::format("out/{}", file),
                     fmt::format("back/{}.xml", file)});
        }
    }

    std::vector<Comparison> meshComparisons() const;
    std::vector<Comparison> skeletonComparisons() const;
    Comparison keyComparison(int bone) const;

    Model& model;
};

std::vector<Comparison> Ogre::meshComparisons() const
{
    const auto read = [](const std::string& expression) {
        return XmlNumbers("back/a.mesh.xml", expression);
    };
    // An Ogre mesh refers to its materials by name only, so colours and textures have to come from
    // Assimp's view of the exported mesh.
    const fs::path materials = AssimpDump("out/a.mesh.xml");
    // The code below fills the expected values by position in this list, so a new entry in the
    // middle shifts those indices.
    std::vector<Comparison> comparisons{
        {"positions", read("//sharedgeometry//position/@*")},
        {"normals", read("//sharedgeometry//normal/@*")},
        {"texture coordinates", read("//sharedgeometry//texcoord/@*")},
        {"faces", read("//face/@*")},
        {"bone assignments", read("//vertexboneassignment/@*")},
        {"materials", XmlWords(materials, "//MatProperty[@key='?mat.name']/text()")},
        {"ambient colours", XmlNumbers(materials, "//MatProperty[@key='$clr.ambient']/text()")},
        {"textures", XmlWords(materials, "//MatProperty[@key='$tex.file']/text()")},
    };
    for (std::size_t index = 0; const ModelVertex& vertex : model.origVertices) {
        Append(comparisons[0].expected, vertex.pos);
        Append(comparisons[1].expected, vertex.normal);
        Append(comparisons[2].expected, vertex.texcoords);
        for (std::size_t slot = 0; slot < vertex.weights.size(); ++slot) {
            // Slots without weight are expected to yield no assignment. The others give vertex,
            // bone and weight as a fraction: vertex 7 bound to bone 3 with weight 51 gives 7, 3,
            // 0.2.
            if (vertex.weights[slot] > 0)
                comparisons[4].expected.insert(comparisons[4].expected.end(),
                                               {static_cast<float>(index),
                                                static_cast<float>(vertex.boneIndices[slot]),
                                                vertex.weights[slot] / 255.0f});
        }
        ++index;
    }
    for (const std::uint16_t corner : model.indices)
        comparisons[3].expected.emplace_back(static_cast<float>(corner));
    // Every pass has its own material, so passes that share a texture repeat its name.
    for (std::size_t pass = 0; pass < model.passes.size(); ++pass) {
        comparisons[5].expected.emplace_back(fmt::format("a_{}", pass));
        Append(comparisons[6].expected, Vector3{0.7f, 0.7f, 0.7f});
        comparisons[7].expected.emplace_back(StemOf(model.TextureList.at(model.passes[pass].tex)) +
                                             ".tga");
    }
    return comparisons;
}

std::vector<Comparison> Ogre::skeletonComparisons() const
{
    const auto read = [](const std::string& expression) {
        return XmlNumbers("back/a.skeleton.xml", expression);
    };
    std::vector<Comparison> comparisons{
        {"rest positions", read("//bones/bone/position/@*")},
        {"bones and their parents", read("//boneparent/@*")},
    };
    for (int bone = 0; bone < std::ssize(model.bones); ++bone) {
        const int parent = model.bones[bone].parent;
        // Pivots are in model space but Ogre stores a bone's position relative to its parent. A
        // pivot at height 5 under a parent at height 3 gives 2, and a root keeps its own pivot.
        const Vector3 above = parent < 0 ? Vector3() : model.bones[parent].pivot;
        Append(comparisons[0].expected, model.bones[bone].pivot - above);
        if (parent >= 0)
            comparisons[1].expected.insert(comparisons[1].expected.end(),
                                           {static_cast<float>(bone), static_cast<float>(parent)});
    }
    for (int bone = 0; bone < std::ssize(model.bones); ++bone)
        comparisons.push_back(keyComparison(bone));
    return comparisons;
}

/// Ogre's key frames hold a move and a turn at each time that any track of the bone has a key,
/// though scaling is left out. Bones turn by the conjugate of their keys.
Comparison Ogre::keyComparison(int bone) const
{
    const std::string track = fmt::format("//track[@bone='{}']//", bone);
    const auto read = [&](const std::string& expression) {
        return XmlNumbers("back/a.skeleton.xml", track + expression);
    };
    // Values are grouped as all times, then all moves, then all turns, and the expected side must
    // follow the same grouping.
    Comparison keys{fmt::format("key times, moves and turns of bone {}", bone),
                    read("keyframe/@time")};
    AppendAll(keys.read, read("translate/@*"));
    AppendAll(keys.read, RotationVectors(read("rotate/@angle"), read("rotate/axis/@*")));

    const Bone& source = model.bones[bone];
    // The set sorts the times and drops duplicates: moves at 0 and 100 with turns at 0 and 50 give
    // 0, 50, 100.
    std::set<std::uint32_t> times;
    const auto addTimes = [&times](const auto& list) {
        for (std::size_t key = 0; key < list.size(); ++key)
            times.insert(list.time(key));
    };
    addTimes(source.trans.keys(Anim));
    addTimes(source.rot.keys(Anim));
    addTimes(source.scale.keys(Anim));
    Values moves, turns;
    for (const std::uint32_t time : times) {
        // The model counts milliseconds and Ogre seconds, so 1500 becomes 1.5.
        keys.expected.emplace_back(static_cast<float>(time) / 1000);
        Append(moves, source.trans.hasKeys(Anim) ? source.trans.valueAt(Anim, time) : Vector3());
        Quaternion turn = source.rot.hasKeys(Anim) ? source.rot.valueAt(Anim, time) : Quaternion();
        // The arc cosine below takes w as the cosine of half the angle, which holds only for a
        // unit quaternion.
        turn.normalize();
        const Vector3 axis{-turn.x, -turn.y, -turn.z};
        // A w of 0 gives a turn of pi. Without a turn the axis is zero and cannot be normalized,
        // so a zero vector stands for it.
        Append(turns,
               axis.lengthSquared() > 0 ? RotationVector(2 * std::acos(turn.w), axis) : Vector3());
    }
    AppendAll(keys.expected, moves);
    AppendAll(keys.expected, turns);
    return keys;
}

TEST_F(Ogre, TheConverterAndAssimpGiveBackEveryValue)
{
    ExpectSameTriangles(ReadWithAssimp("out/a.mesh.xml"),
                        TrianglesOf(InitCommon(scene.root, true)));
    ExpectSameValues(meshComparisons());
    ExpectSameValues(skeletonComparisons());
}

} // namespace
} // namespace lumbrix::test
