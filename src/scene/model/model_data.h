#pragma once

#include "scene/model/bone.h"
#include "scene/model/model_parts.h"
#include "scene/model/particle_system.h"
#include "scene/model/ribbon_emitter.h"

#include <functional>
#include <string>

namespace lumbrix {

/// What the texture units of a view point into; checked when a view is read.
struct PassTables {
    std::vector<ModelRenderFlags> renderFlags;
    std::vector<std::int16_t> texLookup, texUnitLookup, transparencyLookup, texAnimLookup;
};

/// A model file as checked data, in the program's axes. Every index in it is valid, or -1 where
/// that is said to stand for none. What was damaged has been left out, so go by the sizes of the
/// lists, not by the counts in `header`.
struct ModelData {
    ModelData();

    /// Whether anything about the model changes with time, or needs its bones posed.
    bool isAnimated() const;

    /// The attachment point of that id, or null.
    const ModelAttachment* attachment(AttachmentPoint id) const;

    /// The name of the role that a bone plays; empty when it has none.
    std::string_view keyBoneName(int bone) const;

    ModelHeader header{};
    /// The files' bytes and the lengths of the global sequences, which every track points to.
    std::unique_ptr<TrackSource> source;

    /// The rest pose. Normals have length 1 or 0.
    std::vector<ModelVertex> origVertices;
    /// The largest distance of a vertex from the origin, at least 1.
    float rad = 1;
    std::vector<Vector3> bounds;
    /// An entry beyond `bounds` stands for the origin.
    std::vector<std::uint16_t> boundTris;

    std::vector<ModelAnimation> anims;
    /// Per animation id, the index into `anims` or -1.
    std::vector<std::int16_t> animLookup;
    std::vector<Bone> bones;
    /// The index into `bones` or -1.
    EnumArray<KeyBone, std::int16_t, KeyBoneCount> keyBoneLookup;
    std::vector<ModelAttachment> atts;
    /// The index into `atts` or -1.
    EnumArray<AttachmentPoint, std::int16_t, AttachLookupSize> attLookup;

    // Per texture index, of which there are `MaxTextures` at most.

    /// The file's name, or the name last given to a replaceable texture.
    std::vector<std::string> TextureList;
    /// The type of a replaceable texture, `TextureType::None` for every other.
    std::vector<TextureType> specialTextures;
    std::vector<ModelTextureDef> textureDefs;
    /// Whether the model has a texture of that type.
    EnumArray<TextureType, bool, TextureTypeCount> useReplaceTextures{};

    std::vector<ModelColor> colors;
    std::vector<ModelTransparency> transparency;
    std::vector<TextureAnim> texAnims;
    PassTables passTables;

    /// As the file has them, unchecked.
    std::vector<ModelEvent> events;
    std::vector<ModelLight> lights;
    ModelCamera cam;
    std::vector<ParticleSystem> particleSystems;
    std::vector<RibbonEmitter> ribbons;

    /// The bones move the vertices.
    bool animGeometry = false;
    /// A bone's pose depends on the view.
    bool hasBillboard = false;
    bool hasCamera = false;
    /// It has particle systems or ribbons.
    bool hasParticles = false;
};

/// The model is of the game's first generation, which its user should be told.
class ModelTooOld : public FormatError {
public:
    using FormatError::FormatError;
};

/// Gives the bytes of an animation file, none when it is missing.
using AnimFileOpener = std::function<ByteView(const std::string& name)>;

/// Needs neither the GL nor the archives. The result points into `file` and into what
/// `openAnimFile` gave, which must outlive it. Throws `FormatError` with the line for the log when
/// the model cannot be shown.
ModelData ReadModel(const std::string& fileName, ByteView file, const AnimFileOpener& openAnimFile);

/// `index` if it names an element of `list`, else -1.
template <class List>
int IndexOrNone(int index, const List& list)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? index : -1;
}

} // namespace lumbrix
