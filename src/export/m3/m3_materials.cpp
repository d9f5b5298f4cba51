/*
 * Writes the materials that the mesh and the emitters have collected in the job. A lookup list
 * comes first, with entry i naming material i, so the indices held by batches and emitters fit
 * both lists. Each material then writes its name and one layer for each slot, blank ones too, and
 * the material records follow together as one block.
 */
#include "export/m3/m3_export.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

struct Blending {
    std::uint32_t mode, cutoutThreshold;
};

/// By `BlendMode`; any later one is opaque.
constexpr Blending Blendings[] = {{0, 1}, {0, 180}, {1, 16}, {2, 0}, {3, 16}, {4, 0}};

/// A render flag of the model, and the material's flag for it.
constexpr std::pair<std::uint16_t, std::uint32_t> MaterialFlags[] = {
    {0x1, 0x10}, {0x2, 0x4}, {0x4, 0x8}, {0x8, 0x100}};

M3Layer EmptyLayer(std::size_t material, std::uint32_t slot)
{
    M3Layer layer;
    std::uint32_t field = 0;
    // This order sets the field numbers 1 to 12 and must agree with `M3Layer::Field`: transparency
    // is the second, offset the seventh.
    for (M3AnimHead* head :
         {&layer.colour.head, &layer.transparency.head, &layer.field3.head, &layer.field4.head,
          &layer.field5.head, &layer.field6.head, &layer.offset.head, &layer.field8.head,
          &layer.tiling.head, &layer.field10.head, &layer.field11.head, &layer.field12.head})
        head->id = M3AnimId(M3IdKind::Layer, material, ++field, slot);
    return layer;
}

M3Reference WriteLayer(M3Export& job, std::size_t material, std::uint32_t slot)
{
    const M3MaterialKey& key = job.materials[material];
    const bool isMask = slot == M3Material::AlphaMask;
    const bool hasColor = key.color >= 0;
    M3Layer layer = EmptyLayer(material, slot);

    if (key.showsTextureIn(slot)) {
        layer.image = job.file.WriteM3String(key.image);
        layer.offset.head.setAnimated(key.texAnim >= 0);
        // `hasColor` is tested first because `key.color` may be -1 and is used as an index.
        layer.transparency.head.setAnimated(
            hasColor && (isMask || (slot == M3Material::Emissive &&
                                    job.model.colors[key.color].opacity.sizes > 0)));
        if (key.isParticle)
            layer.flags |= M3Layer::OfParticles;
    } else if (isMask && key.blend == BlendMode::Opaque && hasColor) {
        // An opaque material shows no texture in the mask slot; the placeholder name still gives
        // the layer an image, which also makes it `AlphaOnly` below.
        layer.image = job.file.WriteM3String("NoTexture");
        layer.transparency.head.setAnimated(true);
        if (key.isBody)
            layer.transparency.initial = 0;
    }
    // A string's count includes its terminator, so 0 means that no image was written at all.
    if (isMask && layer.image.count > 0)
        layer.alphaFlags = M3Layer::AlphaOnly;
    return job.file.writeOne(layer);
}

M3Material WriteMaterial(M3Export& job, std::size_t index)
{
    const M3MaterialKey& key = job.materials[index];
    M3Material material{
        .name = job.file.WriteM3String(fmt::format("{}_Mat_{:02}", job.baseName, index + 1))};
    for (const auto& [renderFlag, flag] : MaterialFlags) {
        if (key.flags & renderFlag)
            material.flags |= flag;
    }
    // A blend mode past the table leaves mode and threshold at 0.
    if (const auto mode = static_cast<std::size_t>(key.blend); mode < std::size(Blendings)) {
        material.blendMode = Blendings[mode].mode;
        material.cutoutThreshold = Blendings[mode].cutoutThreshold;
    }
    for (std::uint32_t slot = 0; slot < material.layers.size(); ++slot)
        material.layers[slot] = WriteLayer(job, index, slot);
    for (std::uint32_t field = 0; M3AnimRef<float> & reference : material.fields)
        reference.head.id = M3AnimId(M3IdKind::Material, index, ++field);
    return material;
}

} // namespace

void WriteM3Materials(M3Export& job)
{
    std::vector<M3MaterialReference> lookup;
    for (std::uint32_t index = 0; index < job.materials.size(); ++index)
        lookup.push_back({.index = index});
    job.file.model.materialLookup = job.file.write(lookup);

    std::vector<M3Material> materials;
    // Names and layers go to the file during this loop, so the records are kept back to form one
    // unbroken block.
    for (std::size_t index = 0; index < job.materials.size(); ++index)
        materials.push_back(WriteMaterial(job, index));
    job.file.model.materials = job.file.write(materials);
}

} // namespace lumbrix
