#pragma once

// The records of a model file (.m2) and of its view files (.skin), as they lie in the file and in
// the file's axes. An `n…` is a count, an `ofs…` a byte offset from the start of the file.

#include "data/animation_block.h"
#include "data/vector.h"
#include "scene/model/m2_ids.h"

namespace lumbrix {

using FourCC = std::array<char, 4>;

inline constexpr FourCC ModelMagic{'M', 'D', '2', '0'};
inline constexpr FourCC ViewMagic{'S', 'K', 'I', 'N'};

struct BoundingSphere {
    Vector3 min, max;
    float radius = 0;
};

struct ModelHeader {
    static constexpr std::uint32_t OldestVersion = 260;

    FourCC magic;
    std::uint32_t version;
    std::uint32_t nameLength, nameOfs;
    std::uint32_t GlobalModelFlags;
    std::uint32_t nGlobalSequences, ofsGlobalSequences; ///< uint32 lengths
    std::uint32_t nAnimations, ofsAnimations;           ///< `ModelSequenceDef`
    std::uint32_t nAnimationLookup, ofsAnimationLookup; ///< int16, as are all lookups
    std::uint32_t nBones, ofsBones;
    std::uint32_t nKeyBoneLookup, ofsKeyBoneLookup;
    std::uint32_t nVertices, ofsVertices;
    std::uint32_t nViews;
    std::uint32_t nColors, ofsColors;
    std::uint32_t nTextures, ofsTextures;
    std::uint32_t nTransparency, ofsTransparency;
    std::uint32_t nTexAnims, ofsTexAnims;
    std::uint32_t nTexReplace, ofsTexReplace;
    std::uint32_t nTexFlags, ofsTexFlags; ///< `ModelRenderFlags`
    std::uint32_t nBoneLookup, ofsBoneLookup;
    std::uint32_t nTexLookup, ofsTexLookup;
    std::uint32_t nTexUnitLookup, ofsTexUnitLookup;
    std::uint32_t nTransparencyLookup, ofsTransparencyLookup;
    std::uint32_t nTexAnimLookup, ofsTexAnimLookup;
    BoundingSphere collisionSphere, boundSphere;
    std::uint32_t nBoundingTriangles, ofsBoundingTriangles; ///< uint16, three per triangle
    std::uint32_t nBoundingVertices, ofsBoundingVertices;
    std::uint32_t nBoundingNormals, ofsBoundingNormals;
    std::uint32_t nAttachments, ofsAttachments;
    std::uint32_t nAttachLookup, ofsAttachLookup;
    std::uint32_t nEvents, ofsEvents;
    std::uint32_t nLights, ofsLights;
    std::uint32_t nCameras, ofsCameras;
    std::uint32_t nCameraLookup, ofsCameraLookup;
    std::uint32_t nRibbonEmitters, ofsRibbonEmitters;
    std::uint32_t nParticleEmitters, ofsParticleEmitters;

    /// The low byte of the version selects the records' layouts.
    constexpr std::uint32_t layout() const { return version & 0xFF; }
    constexpr bool hasReadableCameras() const { return layout() <= 9; }
    /// Later layouts follow each `ModelParticleEmitterDef` with 16 more bytes.
    constexpr std::size_t particleStride() const { return layout() >= 16 ? 492 : 476; }
};
static_assert(sizeof(ModelHeader) == 304);

struct ModelVertex {
    static constexpr int FullWeight = 255;

    Vector3 pos;
    std::array<std::uint8_t, 4> weights{};
    std::array<std::uint8_t, 4> boneIndices{};
    Vector3 normal;
    Vector2 texcoords;
    std::array<std::uint32_t, 2> unused{};
};
static_assert(sizeof(ModelVertex) == 48);

struct ModelBoneDef {
    static constexpr std::uint32_t Billboard = 0x8;

    KeyBone keyboneid = KeyBone::None;
    std::uint32_t flags = 0;
    std::int16_t parent = -1;
    std::uint16_t geoid = 0;
    std::uint32_t unknown = 0;
    AnimationBlock trans; ///< `Vector3`
    AnimationBlock rot;   ///< `PackedQuaternion`
    AnimationBlock scale; ///< `Vector3`
    Vector3 pivot;
};
static_assert(sizeof(ModelBoneDef) == 88);

struct ModelSequenceDef {
    std::uint16_t animID = 0;
    std::uint16_t variation = 0;
    std::uint32_t length = 0;
    float moveSpeed = 0;
    std::uint32_t flags = 0;
    std::int16_t probability = 0;
    std::uint16_t unused = 0;
    std::uint32_t d1 = 0, d2 = 0; ///< the replay range
    std::uint32_t playSpeed = 0;  ///< the blend time
    Vector3 boxA, boxB;
    float rad = 0;
    std::int16_t NextAnimation = -1;
    std::int16_t Index = 0;
};
static_assert(sizeof(ModelSequenceDef) == 64);

struct ModelColorDef {
    AnimationBlock color;   ///< `Vector3`
    AnimationBlock opacity; ///< int16, 32767 for 1
};
static_assert(sizeof(ModelColorDef) == 40);

struct ModelTransDef {
    AnimationBlock trans; ///< int16, 32767 for 1
};
static_assert(sizeof(ModelTransDef) == 20);

struct ModelTextureDef {
    static constexpr std::uint32_t WrapS = 0x1, WrapT = 0x2;

    TextureType type = TextureType::File;
    std::uint32_t flags = 0;
    std::uint32_t nameLength = 0, nameOfs = 0;
};
static_assert(sizeof(ModelTextureDef) == 16);

struct ModelTexAnimDef {
    AnimationBlock trans, rot, scale; ///< `Vector3`; the angle is x, in degrees
};
static_assert(sizeof(ModelTexAnimDef) == 60);

struct ModelRenderFlags {
    static constexpr std::uint16_t Unlit = 0x1, TwoSided = 0x4, Billboard = 0x8, NoZWrite = 0x10;

    std::uint16_t flags = 0;
    BlendMode blend = BlendMode::Opaque;
};
static_assert(sizeof(ModelRenderFlags) == 4);

struct ModelAttachmentDef {
    AttachmentPoint id = AttachmentPoint::None;
    std::uint16_t bone = 0;
    std::uint16_t unused = 0;
    Vector3 pos;
    AnimationBlock unusedTrack;
};
static_assert(sizeof(ModelAttachmentDef) == 40);

struct ModelEvent {
    FourCC id{};
    std::int32_t dbid = 0;
    std::int32_t bone = 0;
    Vector3 pos;
    std::int16_t type = 0;
    std::int16_t seq = -1;
    std::uint32_t nTimes = 0, ofsTimes = 0;
};
static_assert(sizeof(ModelEvent) == 36);

struct ModelLightDef {
    std::int16_t type = 0;
    std::int16_t bone = -1;
    Vector3 pos;
    AnimationBlock ambColor, ambIntensity;   ///< `Vector3`, float
    AnimationBlock diffColor, diffIntensity; ///< `Vector3`, float
    AnimationBlock attenStart, attenEnd;     ///< float
    AnimationBlock visibility;               ///< int32
};
static_assert(sizeof(ModelLightDef) == 156);

struct ModelCameraDef {
    std::uint32_t type = 0;
    float fov = 0, farclip = 0, nearclip = 0;
    AnimationBlock transPos; ///< `Vector3`
    Vector3 pos;
    AnimationBlock transTarget; ///< `Vector3`
    Vector3 target;
    AnimationBlock rot; ///< float
};
static_assert(sizeof(ModelCameraDef) == 100);

/// Values over a particle's life; the first three count: birth, middle and death.
struct ParticleRampDef {
    std::uint32_t nTimes = 0, ofsTimes = 0;
    std::uint32_t nKeys = 0, ofsKeys = 0;
};

struct ModelParticleEmitterDef {
    static constexpr std::int32_t NoBillboard = 0x1000;

    std::int32_t id = -1;
    std::int32_t flags = 0;
    Vector3 pos;
    std::int16_t bone = 0;
    std::int16_t texture = 0;
    std::array<std::uint8_t, 16> unused24{};
    ParticleBlend blend = ParticleBlend::Opaque;
    EmitterShape EmitterType = EmitterShape::Plane;
    std::array<std::uint8_t, 2> unused42{};
    ParticleKind ParticleType = ParticleKind::Quad;
    std::array<std::uint8_t, 3> unused45{};
    std::int16_t cols = 0, rows = 0;
    AnimationBlock speed, speedVariation, verticalSpread, horizontalSpread, gravity, lifespan;
    std::uint32_t unused172 = 0;
    AnimationBlock rate;
    std::uint32_t unused196 = 0;
    AnimationBlock areaWidth, areaLength, deceleration;
    ParticleRampDef colors;  ///< `Vector3`, 0 to 255
    ParticleRampDef opacity; ///< int16, 32767 for 1
    ParticleRampDef sizes;   ///< `Vector2`, of which x counts
    std::array<std::uint8_t, 52> unused308{};
    std::array<float, 3> scales{1, 1, 1};
    float slowdown = 0;
    std::array<std::uint8_t, 8> unused376{};
    float rotation = 0;
    std::array<std::uint8_t, 68> unused388{};
    AnimationBlock enabled; ///< uint16
};
static_assert(sizeof(ModelParticleEmitterDef) == 476);
static_assert(offsetof(ModelParticleEmitterDef, colors) == 260);
static_assert(offsetof(ModelParticleEmitterDef, rotation) == 384);

struct ModelRibbonEmitterDef {
    std::int32_t id = -1;
    std::int32_t bone = 0;
    Vector3 pos;
    std::uint32_t nTextures = 0, ofsTextures = 0; ///< int32 texture indices; the first counts
    std::array<std::uint8_t, 8> unused28{};
    AnimationBlock color;        ///< `Vector3`
    AnimationBlock opacity;      ///< int16, 32767 for 1
    AnimationBlock above, below; ///< float
    float edgesPerSecond = 0;
    float segmentLength = 0;
    std::array<std::uint8_t, 52> unused124{};
};
static_assert(sizeof(ModelRibbonEmitterDef) == 176);

// The view file.

struct ModelViewHeader {
    FourCC magic;
    std::uint32_t nIndices, ofsIndices;     ///< uint16 indices into the model's vertices
    std::uint32_t nTriangles, ofsTriangles; ///< uint16 indices into those, three per triangle
    std::uint32_t nProperties, ofsProperties;
    std::uint32_t nSubmeshes, ofsSubmeshes;       ///< `ModelGeoset`
    std::uint32_t nTextureUnits, ofsTextureUnits; ///< `ModelTexUnit`
    std::uint32_t unused;
};
static_assert(sizeof(ModelViewHeader) == 48);

struct ModelGeoset {
    /// A character's `id` is this times a group, plus a variant.
    static constexpr std::uint32_t IdsPerGroup = 100;

    std::uint32_t group() const { return id / IdsPerGroup; }

    std::uint32_t id = 0;
    std::uint16_t vstart = 0, vcount = 0;
    std::uint16_t istart = 0, icount = 0;
    std::uint16_t nSkinnedBones = 0, StartBones = 0, rootBone = 0, nBones = 0;
    std::array<Vector3, 2> BoundingBox{};
    float radius = 0;
};
static_assert(sizeof(ModelGeoset) == 48);

struct ModelTexUnit {
    static constexpr std::uint16_t NoTextureAnimation = 0x10;

    std::uint16_t flags = 0;
    std::uint16_t shading = 0;
    std::uint16_t op = 0; ///< the geoset
    std::uint16_t op2 = 0;
    std::int16_t colorIndex = -1;
    std::uint16_t flagsIndex = 0;
    std::uint16_t texunit = 0; ///< into the texture-unit lookup
    std::uint16_t mode = 0;
    std::uint16_t textureid = 0; ///< into the texture lookup
    std::uint16_t texunit2 = 0;
    std::uint16_t transid = 0;   ///< into the transparency lookup
    std::uint16_t texanimid = 0; ///< into the texture-animation lookup
};
static_assert(sizeof(ModelTexUnit) == 24);

} // namespace lumbrix
