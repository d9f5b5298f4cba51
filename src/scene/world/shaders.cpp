/*
 * Loads ARB programs and switches them on and off. InitShaders fills the shared pairs when both
 * extensions are there, and code that draws looks its pair up in them. A program that fails to
 * load leaves its pair empty, which callers can test through `fragment`. ReleaseShaders empties
 * the pairs and clears the flag, so that InitShaders can run again.
 */
#include "scene/world/shaders.h"

#include "platform/log.h"

namespace lumbrix {
namespace {

bool shadersInitialised = false;

void BindOrDisable(const std::optional<Shader>& shader, GLenum target)
{
    if (shader)
        shader->bind();
    else
        glDisable(target);
}

} // namespace

void Shader::bind() const
{
    glBindProgramARB(target, program.id());
    glEnable(target);
}

void Shader::unbind() const
{
    glDisable(target);
}

void ShaderPair::bind() const
{
    BindOrDisable(vertex, GL_VERTEX_PROGRAM_ARB);
    BindOrDisable(fragment, GL_FRAGMENT_PROGRAM_ARB);
}

void ShaderPair::unbind() const
{
    if (vertex)
        vertex->unbind();
    if (fragment)
        fragment->unbind();
}

Shader LoadShaderProgram(GLenum target, const fs::path& fileName)
{
    // A file that cannot be read returns with `ok` still false and no program; only an empty name
    // starts out as true.
    Shader shader{.target = target, .ok = fileName.empty()};
    const std::optional<Bytes> file = fileName.empty() ? std::nullopt : ReadFile(fileName);
    if (!file)
        return shader;
    // The text ends at its first zero byte; without one, find gives npos and substr keeps it all.
    const std::string_view text = AsText(*file).substr(0, AsText(*file).find('\0'));

    // An error that is still pending would be taken for the program's.
    LogGlError("LoadShaderProgram");
    shader.program = GlProgram::Create();
    glBindProgramARB(target, shader.program.id());
    glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()),
                       std::string(text).c_str());
    // The GL reports a program that it rejects as an error of the call above.
    shader.ok = glGetError() == GL_NO_ERROR;
    if (!shader.ok)
        Log("Error loading shader: {}\nError position: {}\n",
            reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB)),
            GlInteger(GL_PROGRAM_ERROR_POSITION_ARB));
    return shader;
}

ShaderPair MakeFragmentPair(const fs::path& fileName)
{
    Shader shader = LoadShaderProgram(GL_FRAGMENT_PROGRAM_ARB, fileName);
    // An empty name gives a shader that is ok but has no program, so it must be sorted out here as
    // well.
    if (fileName.empty() || !shader.ok)
        return {};
    return {.fragment = std::move(shader)};
}

bool IsExtensionSupported(const char* name)
{
    return glewIsSupported(name);
}

void InitShaders()
{
    // The flag is set even when the extensions turn out to be lacking, so they are not asked for
    // again until ReleaseShaders.
    if (std::exchange(shadersInitialised, true))
        return;
    shadersEnabled = IsExtensionSupported("GL_ARB_vertex_program") &&
                     IsExtensionSupported("GL_ARB_fragment_program");
    if (shadersEnabled) {
        // Entry 0 comes from terrain1.fs, for chunks of one layer.
        for (std::size_t i = 0; i < terrainShaders.size(); ++i)
            terrainShaders[i] = MakeFragmentPair(fmt::format("shaders/terrain{}.fs", i + 1));
        wmoShader = MakeFragmentPair("shaders/wmospecular.fs");
        waterShaders = MakeFragmentPair("shaders/wateroutdoor.fs");
    }
    Log("Shaders {}\n", shadersEnabled ? "enabled" : "disabled");
}

void ReleaseShaders()
{
    terrainShaders = {};
    wmoShader = {};
    waterShaders = {};
    shadersEnabled = false;
    shadersInitialised = false;
}

} // namespace lumbrix
