#pragma once

#include "platform/fbx/fbx_scene.h"
#include "platform/fbx/record_writer.h"

namespace lumbrix::fbx {

using Id = std::int64_t;

/// In FBX's ticks.
constexpr std::int64_t TimeOf(std::uint32_t milliseconds)
{
    return milliseconds * std::int64_t{46'186'158};
}

/// An object's name as the file has it, followed by its class.
std::string ClassedName(std::string_view name, std::string_view className);

/// Writes the objects of a scene, and afterwards the connections between them.
class ObjectWriter {
public:
    explicit ObjectWriter(RecordWriter& records) : out(records) {}

    void writeObjects(const Scene& scene);
    void writeConnections();

private:
    struct Connection {
        Id from, to;
        /// Of the object `to`; null for the object itself.
        const char* property = nullptr;
    };

    /// Gives out the next id, connected to `owner`.
    Id newObject(Id owner, const char* property = nullptr);

    Id writeModel(Id parent, const std::string& name, const char* type, const Double3& offset);
    Id writeGeometry(Id model, const Mesh& mesh);
    void writeLayers(const Mesh& mesh);
    void writeMaterial(Id model, const Material& material);
    void writeSkeleton(const Scene& scene);
    void writeSkeletonAttribute(Id model, const std::string& name, const char* type,
                                const char* measure, double value);
    void writeSkin(Id geometry, const std::vector<Bone>& bones);
    void writeStack(const AnimationStack& stack);
    void writeCurves(Id layer, const Curves& curves);

    RecordWriter& out;
    Id lastId = 0;
    std::vector<Id> boneIds;
    std::vector<Connection> connections;
};

} // namespace lumbrix::fbx
