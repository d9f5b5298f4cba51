#include "scene/model/model_buffers.h"

#include "platform/log.h"

#include <cstring>
#include <vector>

namespace lumbrix {

ModelBuffers::ModelBuffers(std::span<const ModelVertex> rest)
    : vbufsize(rest.size() * sizeof(Vector3))
{
    std::vector<Vector3> pose(2 * rest.size());
    std::vector<Vector2> texCoords(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        pose[i] = rest[i].pos;
        pose[rest.size() + i] = rest[i].normal;
        texCoords[i] = rest[i].texcoords;
    }
    vbuf = UploadStaticBuffer(std::as_bytes(std::span(pose)));
    tbuf = UploadStaticBuffer(std::as_bytes(std::span(texCoords)));
}

bool ModelBuffers::stream(std::span<const Vector3> positions, std::span<const Vector3> normals)
{
    // With new storage the GL need not wait until it has drawn from the old.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vbuf.id());
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptr>(2 * vbufsize), nullptr,
                    GL_STREAM_DRAW_ARB);
    auto* mapped = static_cast<char*>(glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB));
    if (mapped) {
        std::memcpy(mapped, positions.data(), vbufsize);
        std::memcpy(mapped + vbufsize, normals.data(), vbufsize);
        glUnmapBufferARB(GL_ARRAY_BUFFER_ARB);
    } else {
        Log("Critical Error: void Model::animate(int anim), Vertex Buffer is null");
    }
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return mapped != nullptr;
}

void ModelBuffers::setArrays() const
{
    for (const GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
        glEnableClientState(array);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vbuf.id());
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(vbufsize));
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, tbuf.id());
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

} // namespace lumbrix
