/*
 * Turns the GL's version string and its extension list into a set of flags, and writes such a set
 * to the log. The extension test is passed in, so detection makes no GL call itself. The flags
 * that detection leaves alone stay false until the caller sets them, which has to happen before
 * logging if the log is to show them.
 */
#include "scene/gl_capabilities.h"

#include "platform/log.h"
#include "platform/text.h"

namespace lumbrix {

GlCapabilities DetectCapabilities(std::string_view glVersion, const ExtensionTest& supported)
{
    GlCapabilities gl;
    // Only the leading number counts: 2.1 passes, 1.5 does not.
    gl.supportGL20 = LeadingInt(glVersion) >= 2;
    // From version 2.0 on, textures of any size belong to the core, so the extension need not be
    // listed. With 1.5 the extension alone decides.
    gl.supportNPOT = gl.supportGL20 || supported("GL_ARB_texture_non_power_of_two");
    gl.supportFragProg = supported("GL_ARB_fragment_program");
    gl.supportVertexProg = supported("GL_ARB_vertex_program");
    gl.supportGLSL = supported("GL_ARB_shading_language_100");
    // Derived from the two flags above, so it must come after them; one kind of program alone is
    // not enough. The log omits it, as it follows from the two that are shown.
    gl.supportShaders = gl.supportFragProg && gl.supportVertexProg;
    gl.supportDrawRangeElements = supported("GL_EXT_draw_range_elements");
    gl.supportMultiTex = supported("GL_ARB_multitexture");
    gl.supportVBO = supported("GL_ARB_vertex_buffer_object");
    // One query with three names: the flag is set only when all of them are present.
    gl.supportCompression = supported(
        "GL_ARB_texture_compression GL_ARB_texture_cube_map GL_EXT_texture_compression_s3tc");
    gl.supportPointSprites = supported("GL_ARB_point_sprite GL_ARB_point_parameters");
    gl.supportFBO = supported("GL_EXT_framebuffer_object");
    gl.supportRectangle = supported("GL_ARB_texture_rectangle");
    return gl;
}

void LogCapabilities(const GlCapabilities& capabilities)
{
    Log("Support wglPixelFormat: {}", capabilities.supportWGLPixelFormat);
    Log("Support Texture Compression: {}", capabilities.supportCompression);
    Log("Support Multi-Textures: {}", capabilities.supportMultiTex);
    Log("Support Draw Range Elements: {}", capabilities.supportDrawRangeElements);
    Log("Support Vertex Buffer Objects: {}", capabilities.supportVBO);
    Log("Support Point Sprites: {}", capabilities.supportPointSprites);
    Log("Support Pixel Shaders: {}", capabilities.supportFragProg);
    Log("Support Vertex Shaders: {}", capabilities.supportVertexProg);
    Log("Support GLSL: {}", capabilities.supportGLSL);
    Log("Support Anti-Aliasing: {}", capabilities.supportAntiAlias);
    Log("Support Pixel Buffer Objects: {}", capabilities.supportPBO);
    Log("Support Frame Buffer Objects: {}", capabilities.supportFBO);
    Log("Support Non-Power-of-Two: {}", capabilities.supportNPOT);
    Log("Support Rectangle Textures: {}", capabilities.supportRectangle);
    Log("Support OpenGL 2.0: {}", capabilities.supportGL20);
}

} // namespace lumbrix
