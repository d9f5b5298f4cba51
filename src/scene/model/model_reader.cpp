#include "data/axes.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "scene/model/model_data.h"

namespace lumbrix {

namespace {

/// The name follows the header, which may be padded to a multiple of 32 bytes.
constexpr std::uint32_t PaddedHeaderSize = 320;

ModelHeader ReadHeader(const std::string& fileName, const ByteReader& file)
{
    if (!file.holds<ModelHeader>(0, 1))
        throw FormatError(fmt::format("Error: Unable to load model: [{}]", fileName));
    Log("Loading model: {}, size: {}\n", fileName, file.size());

    const auto header = file.at<ModelHeader>(0);
    if (header.magic != ModelMagic)
        throw FormatError("Error:\t\tInvalid model!  May be corrupted.");
    if (header.nameOfs != sizeof header && header.nameOfs != PaddedHeaderSize) {
        Log("Error:\t\tInvalid model nameOfs={}/{}!  May be corrupted.", header.nameOfs,
            sizeof header);
    }
    if (header.version < ModelHeader::OldestVersion) {
        const char* const line = "Error:\t\tModel version is incorrect!\n\t\tMake sure you are "
                                 "loading models from Korvessa 2.0.1 or newer client.";
        if (header.layout() == 0)
            throw ModelTooOld(line);
        throw FormatError(line);
    }
    return header;
}

/// Hands the weight of a bone that does not exist to one of the vertex that does.
void RepairWeights(ModelVertex& vertex, std::size_t boneCount)
{
    int orphaned = 0;
    for (std::size_t k = 0; k < vertex.weights.size(); ++k) {
        if (vertex.boneIndices[k] >= boneCount) {
            orphaned += vertex.weights[k];
            vertex.weights[k] = vertex.boneIndices[k] = 0;
        }
    }
    if (orphaned == 0)
        return;
    if (std::uint8_t& heaviest = *std::ranges::max_element(vertex.weights); heaviest > 0)
        heaviest = std::min(heaviest + orphaned, ModelVertex::FullWeight);
}

std::string ReplaceableTextureName(TextureType type)
{
    switch (type) {
    case TextureType::Body:
        return "Body.blp";
    case TextureType::Hair:
        return "Hair.blp";
    case TextureType::Fur:
        return "Fur.blp";
    default:
        return fmt::format("Special_{}", static_cast<std::uint32_t>(type));
    }
}

class ModelReader {
public:
    ModelReader(const std::string& name, ByteView bytes)
        : fileName(name), file(bytes), header(ReadHeader(name, file))
    {
        model.header = header;
        model.source->model = bytes;
    }

    /// The order matters: an index is checked against a list that has been read before.
    ModelData read(const AnimFileOpener& openAnimFile)
    {
        if (!file.holds<ModelVertex>(header.ofsVertices, header.nVertices) ||
            !file.holds<ModelBoneDef>(header.ofsBones, header.nBones)) {
            throw FormatError(corruptedLine());
        }
        damaged = file.size() < header.ofsParticleEmitters;

        readSequences(openAnimFile);
        readBones();
        readGeometry();
        readTextures();
        readPassTables();
        readAttachments();
        readLightsAndCamera();
        readEmitters();

        if (damaged)
            LogLine(corruptedLine());
        return std::move(model);
    }

private:
    std::string corruptedLine() const
    {
        return fmt::format("Error: Unable to load the Model \"{}\", appears to be corrupted.",
                           fileName);
    }

    /// Whether something that the model can do without is sound.
    bool check(bool sound)
    {
        damaged |= !sound;
        return sound;
    }

    bool checkBone(int bone) { return check(IndexOrNone(bone, model.bones) >= 0); }

    /// Empty when it does not lie whole in the file.
    template <class Record>
    std::vector<Record> table(std::size_t count, std::uint32_t offset)
    {
        return file.arrayAt<Record>(offset, check(file.holds<Record>(offset, count)) ? count : 0);
    }

    /// A table of records with tracks, each made into a `Part`.
    template <class Part, class Record>
    std::vector<Part> parts(std::uint32_t count, std::uint32_t offset)
    {
        const std::vector<Record> records = table<Record>(count, offset);
        std::vector<Part> made;
        made.reserve(records.size());
        for (const Record& record : records)
            made.emplace_back(record, *model.source);
        return made;
    }

    /// A table of indices into `list`.
    template <class List>
    std::vector<std::int16_t> lookup(std::size_t count, std::uint32_t offset, const List& list)
    {
        std::vector<std::int16_t> entries = table<std::int16_t>(count, offset);
        for (std::int16_t& entry : entries)
            entry = IndexOrNone(entry, list);
        return entries;
    }

    void readSequences(const AnimFileOpener& openAnimFile)
    {
        model.source->globals =
            table<std::uint32_t>(header.nGlobalSequences, header.ofsGlobalSequences);
        const std::string stem = WithoutExtension(fileName);
        for (const auto& def : table<ModelSequenceDef>(header.nAnimations, header.ofsAnimations)) {
            model.anims.emplace_back(def);
            model.source->animFiles.push_back(
                openAnimFile(fmt::format("{}{:04}-{:02}.anim", stem, def.animID, def.variation)));
        }
        model.animLookup = lookup(header.nAnimationLookup, header.ofsAnimationLookup, model.anims);
        model.events = table<ModelEvent>(header.nEvents, header.ofsEvents);
    }

    void readBones()
    {
        model.bones = parts<Bone, ModelBoneDef>(header.nBones, header.ofsBones);
        RepairParents(model.bones);
        model.animGeometry = std::ranges::any_of(model.bones, &Bone::moves);
        model.hasBillboard = std::ranges::any_of(model.bones, &Bone::billboard);

        if (header.nKeyBoneLookup > KeyBoneCount)
            Log("Error: keyBone number [{}] over [{}]", header.nKeyBoneLookup, KeyBoneCount);
        const auto kept = std::min<std::size_t>(header.nKeyBoneLookup, KeyBoneCount);
        std::ranges::copy(lookup(kept, header.ofsKeyBoneLookup, model.bones),
                          model.keyBoneLookup.begin());
    }

    void readGeometry()
    {
        const auto convert = [](Vector3 v) {
            return std::isfinite(v.lengthSquared()) ? ConvertPositionAxes(v) : Vector3();
        };

        model.origVertices = table<ModelVertex>(header.nVertices, header.ofsVertices);
        for (ModelVertex& vertex : model.origVertices) {
            vertex.pos = convert(vertex.pos);
            vertex.normal = Normalized(convert(vertex.normal));
            model.rad = std::max(model.rad, vertex.pos.length());
            RepairWeights(vertex, model.bones.size());
            for (std::size_t k = 0; k < vertex.weights.size(); ++k) {
                if (vertex.weights[k] > 0 && model.bones[vertex.boneIndices[k]].billboard)
                    model.animGeometry = true;
            }
        }

        model.bounds = table<Vector3>(header.nBoundingVertices, header.ofsBoundingVertices);
        std::ranges::transform(model.bounds, model.bounds.begin(), convert);
        model.boundTris =
            table<std::uint16_t>(header.nBoundingTriangles, header.ofsBoundingTriangles);
    }

    void readTextures()
    {
        const auto kept = std::min<std::size_t>(header.nTextures, MaxTextures);
        model.textureDefs = table<ModelTextureDef>(kept, header.ofsTextures);

        std::vector<std::string>& names = model.TextureList;
        for (const ModelTextureDef& def : model.textureDefs) {
            TextureType special = TextureType::None;
            if (def.type == TextureType::File) {
                names.emplace_back(check(file.holds(def.nameOfs, 1)) ? file.stringAt(def.nameOfs)
                                                                     : "");
                Log("Info: Added {} to the TextureList[{}].", names.back(), names.size());
            } else {
                names.push_back(ReplaceableTextureName(def.type));
                Log("Info: Added {} to the TextureList[{}] via specialTextures. Type: {}",
                    names.back(), names.size() - 1, static_cast<int>(def.type));
                if (model.useReplaceTextures.holds(def.type)) {
                    special = def.type;
                    model.useReplaceTextures[special] = true;
                }
            }
            model.specialTextures.push_back(special);
        }
        if (header.nTextures > MaxTextures)
            Log("Critical Error: Model Texture {} over {}", header.nTextures, MaxTextures);
    }

    void readPassTables()
    {
        model.colors = parts<ModelColor, ModelColorDef>(header.nColors, header.ofsColors);
        model.transparency =
            parts<ModelTransparency, ModelTransDef>(header.nTransparency, header.ofsTransparency);
        model.texAnims = parts<TextureAnim, ModelTexAnimDef>(header.nTexAnims, header.ofsTexAnims);
        model.passTables = {
            .renderFlags = table<ModelRenderFlags>(header.nTexFlags, header.ofsTexFlags),
            .texLookup = lookup(header.nTexLookup, header.ofsTexLookup, model.textureDefs),
            .texUnitLookup = table<std::int16_t>(header.nTexUnitLookup, header.ofsTexUnitLookup),
            .transparencyLookup = lookup(header.nTransparencyLookup, header.ofsTransparencyLookup,
                                         model.transparency),
            .texAnimLookup = lookup(header.nTexAnimLookup, header.ofsTexAnimLookup, model.texAnims),
        };
    }

    void readAttachments()
    {
        // Per record, its index among the attachments that are kept.
        std::vector<int> places;
        for (const auto& def :
             table<ModelAttachmentDef>(header.nAttachments, header.ofsAttachments)) {
            const bool kept = checkBone(def.bone);
            places.push_back(kept ? static_cast<int>(model.atts.size()) : -1);
            if (kept)
                model.atts.push_back({def.id, ConvertPositionAxes(def.pos), def.bone});
        }

        if (header.nAttachLookup > AttachLookupSize) {
            Log("Critical Error: Model AttachLookup {} over {}", header.nAttachLookup,
                AttachLookupSize);
        }
        const auto count = std::min<std::size_t>(header.nAttachLookup, AttachLookupSize);
        std::ranges::transform(lookup(count, header.ofsAttachLookup, places),
                               model.attLookup.begin(),
                               [&](int record) { return record < 0 ? -1 : places[record]; });
    }

    void readLightsAndCamera()
    {
        model.lights = parts<ModelLight, ModelLightDef>(header.nLights, header.ofsLights);
        for (ModelLight& light : model.lights)
            light.parent = IndexOrNone(light.parent, model.bones);

        model.hasCamera = header.nCameras > 0 && header.hasReadableCameras() &&
                          check(file.holds<ModelCameraDef>(header.ofsCameras, 1));
        if (model.hasCamera)
            model.cam = ModelCamera(file.at<ModelCameraDef>(header.ofsCameras), *model.source);
    }

    void readEmitters()
    {
        const std::size_t stride = header.particleStride();
        for (std::size_t i = 0; i < header.nParticleEmitters; ++i) {
            const std::size_t offset = header.ofsParticleEmitters + i * stride;
            if (!check(file.holds<ModelParticleEmitterDef>(offset, 1)))
                break;
            model.particleSystems.emplace_back(file.at<ModelParticleEmitterDef>(offset),
                                               *model.source);
        }
        model.ribbons = parts<RibbonEmitter, ModelRibbonEmitterDef>(header.nRibbonEmitters,
                                                                    header.ofsRibbonEmitters);
        checkEmitters(model.particleSystems);
        checkEmitters(model.ribbons);
        model.hasParticles = !model.particleSystems.empty() || !model.ribbons.empty();
    }

    template <class Emitter>
    void checkEmitters(std::vector<Emitter>& emitters)
    {
        std::erase_if(emitters, [&](const Emitter& each) { return !checkBone(each.parent); });
        for (Emitter& each : emitters)
            each.textureIndex = IndexOrNone(each.textureIndex, model.textureDefs);
    }

    const std::string& fileName;
    const ByteReader file;
    const ModelHeader header;
    ModelData model;
    /// Something was left out.
    bool damaged = false;
};

} // namespace

ModelData ReadModel(const std::string& fileName, ByteView file, const AnimFileOpener& openAnimFile)
{
    return ModelReader(fileName, file).read(openAnimFile);
}

} // namespace lumbrix
