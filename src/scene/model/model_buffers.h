#pragma once

#include "scene/gl.h"
#include "scene/model/m2_format.h"

#include <span>

namespace lumbrix {

/// A model's vertices in the GL's vertex buffers.
class ModelBuffers {
public:
    /// Begins with the rest pose.
    explicit ModelBuffers(std::span<const ModelVertex> rest);

    /// Replaces the pose. False, and logged, when the GL has no memory to give.
    bool stream(std::span<const Vector3> positions, std::span<const Vector3> normals);

    /// Enables the vertex, normal and texture-coordinate arrays and points them at the buffers.
    void setArrays() const;

private:
    /// All positions, then all normals.
    GlBuffer vbuf;
    GlBuffer tbuf;
    /// The bytes of the positions.
    std::size_t vbufsize;
};

} // namespace lumbrix
