#pragma once

// What the steps of one M3 export share. The steps stand here in the order of the file.

#include "export/export_options.h"
#include "export/m3/m3_file.h"
#include "scene/model/model.h"

namespace lumbrix {

/// What makes one material differ from another. The indices are the model's, -1 for none.
struct M3MaterialKey {
    bool isAdditive() const
    {
        return blend == BlendMode::Additive || blend == BlendMode::AdditiveAlpha;
    }
    bool usesAlpha() const
    {
        return blend == BlendMode::AlphaTest || blend == BlendMode::Alpha ||
               blend == BlendMode::AdditiveAlpha;
    }

    /// Whether the layer of that slot shows the texture.
    bool showsTextureIn(std::uint32_t slot) const
    {
        return slot == (isAdditive() ? M3Material::Emissive : M3Material::Diffuse) ||
               (slot == M3Material::AlphaMask && usesAlpha());
    }

    int texture = -1;
    std::uint16_t flags = 0;
    BlendMode blend = BlendMode::Opaque;
    int texAnim = -1;
    int color = -1;
    bool isBody = false;
    bool isParticle = false;
    /// As the file names it.
    std::string image;
};

struct M3Mesh {
    std::vector<M3Vertex> vertices;
    std::vector<std::uint16_t> indices, boneLookup;
    std::vector<M3Region> regions;
    std::vector<M3Batch> batches;
};

struct M3ChosenAnimation {
    int index;
    std::string name;
};

struct M3Export {
    const Model& model;
    const ExportOptions::M3& options;
    /// The file's name without folder and extension.
    std::string baseName;
    /// Empty when particles are not exported.
    std::span<const ParticleSystem> particleSystems;
    std::vector<M3ChosenAnimation> animations;
    std::vector<M3MaterialKey> materials;
    M3File file;
};

/// Back from the program's axes to those of the model's file.
constexpr Vector3 InFileAxes(Vector3 v)
{
    return {v.x, -v.z, v.y};
}

/// For a position or a normal in the axes of the model's file: a quarter turn about z.
constexpr Vector3 InM3Axes(Vector3 v)
{
    return {v.y, -v.x, v.z};
}

/// Towards zero and into the range of the type; 0 for what is no number.
template <class Integer>
Integer Truncated(float value)
{
    using Limits = std::numeric_limits<Integer>;
    return std::isnan(value)
               ? 0
               : static_cast<Integer>(std::clamp<float>(value, Limits::min(), Limits::max()));
}

template <class T>
T FirstKey(const Animated<T>& track)
{
    return track.keys(0).empty() ? T() : track.keys(0).value(0);
}

std::vector<M3ChosenAnimation> ChooseM3Animations(const Model& model,
                                                  const ExportOptions::M3& options);

// Both add to the materials.

/// `allUnits` takes the further texture units of a geoset too. Throws `FormatError`.
M3Mesh BuildM3Mesh(M3Export& job, ByteView viewFile, bool allUnits);
std::vector<M3Emitter> BuildM3Emitters(M3Export& job);

void WriteM3Sequences(M3Export& job);
void WriteM3Bones(M3Export& job);
void WriteM3Mesh(M3Export& job, const M3Mesh& mesh);
void WriteM3Attachments(M3Export& job);
void WriteM3Materials(M3Export& job);
void WriteM3BindPose(M3Export& job);

} // namespace lumbrix
