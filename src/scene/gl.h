#pragma once

// OpenGL and GLU, with owners for the GL's objects and scopes for its stacks.

#include "platform/image.h"

#include <GL/glew.h>

#include <span>
#include <string_view>
#include <utility>

namespace lumbrix {

/// Owns one GL object, or none: `GlTexture texture = GlTexture::Create();`.
template <class Kind>
class GlObject {
public:
    GlObject() = default;
    GlObject(GlObject&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlObject& operator=(GlObject other) noexcept
    {
        std::swap(name, other.name);
        return *this;
    }
    ~GlObject()
    {
        if (name != 0)
            Kind::Delete(name);
    }

    static GlObject Create()
    {
        GlObject object;
        Kind::Generate(object.name);
        return object;
    }

    GLuint id() const { return name; }
    explicit operator bool() const { return name != 0; }

private:
    GLuint name = 0;
};

struct TextureKind {
    static void Generate(GLuint& name) { glGenTextures(1, &name); }
    static void Delete(GLuint name) { glDeleteTextures(1, &name); }
};

struct BufferKind {
    static void Generate(GLuint& name) { glGenBuffersARB(1, &name); }
    static void Delete(GLuint name) { glDeleteBuffersARB(1, &name); }
};

struct DisplayListKind {
    static void Generate(GLuint& name) { name = glGenLists(1); }
    static void Delete(GLuint name) { glDeleteLists(name, 1); }
};

struct ProgramKind {
    static void Generate(GLuint& name) { glGenProgramsARB(1, &name); }
    static void Delete(GLuint name) { glDeleteProgramsARB(1, &name); }
};

struct FramebufferKind {
    static void Generate(GLuint& name) { glGenFramebuffersEXT(1, &name); }
    static void Delete(GLuint name) { glDeleteFramebuffersEXT(1, &name); }
};

struct RenderbufferKind {
    static void Generate(GLuint& name) { glGenRenderbuffersEXT(1, &name); }
    static void Delete(GLuint name) { glDeleteRenderbuffersEXT(1, &name); }
};

using GlTexture = GlObject<TextureKind>;
using GlBuffer = GlObject<BufferKind>;
using GlDisplayList = GlObject<DisplayListKind>;
/// An ARB vertex or fragment program.
using GlProgram = GlObject<ProgramKind>;
using GlFramebuffer = GlObject<FramebufferKind>;
using GlRenderbuffer = GlObject<RenderbufferKind>;

/// Records what `draw` does, without drawing it.
template <class Draw>
GlDisplayList CompileList(Draw&& draw)
{
    GlDisplayList list = GlDisplayList::Create();
    glNewList(list.id(), GL_COMPILE);
    draw();
    glEndList();
    return list;
}

/// Saves one of the matrices until the end of the scope. Within the scope that matrix is the
/// current one, and afterwards the model-view matrix.
class [[nodiscard]] PushedMatrix {
public:
    explicit PushedMatrix(GLenum matrixMode = GL_MODELVIEW) : mode(matrixMode)
    {
        glMatrixMode(mode);
        glPushMatrix();
    }
    PushedMatrix(const PushedMatrix&) = delete;
    PushedMatrix& operator=(const PushedMatrix&) = delete;
    ~PushedMatrix()
    {
        glMatrixMode(mode);
        glPopMatrix();
        if (mode != GL_MODELVIEW)
            glMatrixMode(GL_MODELVIEW);
    }

private:
    GLenum mode;
};

/// Saves groups of the render state, such as GL_ENABLE_BIT, until the end of the scope.
class [[nodiscard]] PushedAttributes {
public:
    explicit PushedAttributes(GLbitfield groups) { glPushAttrib(groups); }
    PushedAttributes(const PushedAttributes&) = delete;
    PushedAttributes& operator=(const PushedAttributes&) = delete;
    ~PushedAttributes() { glPopAttrib(); }
};

/// Saves the vertex arrays and their buffers until the end of the scope.
class [[nodiscard]] PushedVertexArrays {
public:
    PushedVertexArrays() { glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT); }
    PushedVertexArrays(const PushedVertexArrays&) = delete;
    PushedVertexArrays& operator=(const PushedVertexArrays&) = delete;
    ~PushedVertexArrays() { glPopClientAttrib(); }
};

inline void SetEnabled(GLenum capability, bool enabled)
{
    (enabled ? glEnable : glDisable)(capability);
}

/// The value of a state or limit that is one integer.
GLint GlInteger(GLenum name);

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

Viewport CurrentViewport();

/// Sets both filters of the bound texture to GL_LINEAR.
void SetLinearFilters(GLenum target = GL_TEXTURE_2D);

/// Sets how the bound 2D texture goes on beyond its edges, in both directions.
void SetWrapping(GLint mode);

/// A new array buffer of data that will not change. No buffer is bound afterwards.
GlBuffer UploadStaticBuffer(std::span<const std::byte> data);

/// Fills a level of the bound 2D texture. The picture's top row lies at the texture coordinate 0.
void UploadImage(const Image& image, int level = 0);

/// The lower-left `width` x `height` pixels of the current read buffer, as an upright picture.
Image ReadPixels(int width, int height);

/// Logs the GL's pending error, if there is one, with the place of the call. (Clang 14, which
/// lints the sources, has no std::source_location.)
void LogGlError(std::string_view function, const char* file = __builtin_FILE(),
                int line = __builtin_LINE());

} // namespace lumbrix
