#pragma once

// ARB programs, from the text files in the working folder's "shaders".

#include "platform/files.h"
#include "scene/gl.h"
#include "scene/world/adt_format.h"

namespace lumbrix {

struct Shader {
    /// GL_VERTEX_PROGRAM_ARB or GL_FRAGMENT_PROGRAM_ARB.
    GLenum target = 0;
    GlProgram program;
    bool ok = false;

    void bind() const;
    void unbind() const;
};

struct ShaderPair {
    std::optional<Shader> vertex;
    std::optional<Shader> fragment;

    /// Switches off the kind of program that it lacks.
    void bind() const;
    void unbind() const;
};

/// An empty name gives the empty program, which is usable. What the GL rejects is logged.
Shader LoadShaderProgram(GLenum target, const fs::path& fileName);

/// The pair has no program when the file is missing or faulty.
ShaderPair MakeFragmentPair(const fs::path& fileName);

bool IsExtensionSupported(const char* name);

/// Builds the pairs below. Only the first call does anything.
void InitShaders();
/// Undoes `InitShaders`, for when its context is about to go.
void ReleaseShaders();

inline bool shadersEnabled = false;
/// Entry n - 1 draws a chunk of n layers.
inline std::array<ShaderPair, MostTerrainLayers> terrainShaders;
inline ShaderPair wmoShader;
inline ShaderPair waterShaders;

} // namespace lumbrix
