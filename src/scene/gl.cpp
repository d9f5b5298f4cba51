/*
 * Thin wrappers for GL calls that work on whatever is bound or current, so the caller binds the
 * texture, picks the read buffer and has a context before calling. Only the buffer upload makes an
 * object, which it hands over as an owner.
 */
#include "scene/gl.h"

#include "platform/log.h"
#include "platform/text.h"

#include <array>

namespace lumbrix {

GLint GlInteger(GLenum name)
{
    // The zero is what the caller gets if GL rejects the name, since a failed query writes
    // nothing.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

Viewport CurrentViewport()
{
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_VIEWPORT, box.data());
    return {box[0], box[1], box[2], box[3]};
}

void SetLinearFilters(GLenum target)
{
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void SetWrapping(GLint mode)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

GlBuffer UploadStaticBuffer(std::span<const std::byte> data)
{
    GlBuffer buffer = GlBuffer::Create();
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer.id());
    // GL copies the bytes here, so the span need not outlive the call.
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, std::ssize(data), data.data(), GL_STATIC_DRAW_ARB);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return buffer;
}

void UploadImage(const Image& image, int level)
{
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
}

Image ReadPixels(int width, int height)
{
    Image image(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL delivers the bottom row first, whereas an Image is kept with its top row first.
    return Flipped(std::move(image));
}

void LogGlError(std::string_view function, const char* file, int line)
{
    // Reading the error also clears it, so the same one is not logged twice.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log("OpenGL Error: {} : {} :[0x{:x}] : An error occured on line {}", function,
            AfterLast(file, '/'), error, line);
}

} // namespace lumbrix
