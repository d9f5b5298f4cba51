#pragma once

// A model as a plain description, in the axes of the game's files, and the way to its files:
//
//     M2 model{.textures = {{"Red.blp"}}, .bones = {{}, {.parent = 0, .pivot = {0, 0, 1}}}};
//     model.add(Quad().boundTo(1), {.blend = BlendMode::Alpha});
//     model.bones[1].rotation.keys(0, {{0, {}}, {1000, Turn(AxisX, 90)}});
//     const auto files = BuildM2("Test\\Quad.m2", model);
//
// Indices are written as they are given, so a test can describe a faulty model too.

#include "platform/bytes.h"
#include "sample/mesh.h"
#include "sample/track.h"
#include "scene/model/m2_format.h"

#include <map>
#include <optional>
#include <string>

namespace lumbrix::sample {

struct M2Sequence {
    int id = 0; ///< a row of the animation table
    std::uint32_t length = 1000;
    int variation = 0;
    float moveSpeed = 0;
    std::uint32_t blendTime = 150;
    bool external = false;                ///< the bones' keys go to an .anim file
    std::optional<BoundingSphere> bounds; ///< those of the model's vertices unless given
};

struct M2Bone {
    int parent = -1;
    Vector3 pivot;
    KeyBone role = KeyBone::None;
    bool billboard = false;
    Track<Vector3> translation;
    Track<Quaternion> rotation;
    Track<Vector3> scale;
};

struct M2Texture {
    std::string name;
    TextureType type = TextureType::File;
    std::uint32_t flags = 0; ///< of `ModelTextureDef`
};

/// The indices are those of the model's lists, -1 for none.
struct M2Pass {
    int texture = 0;
    BlendMode blend = BlendMode::Opaque;
    std::uint16_t flags = 0; ///< of `ModelRenderFlags`
    int color = -1;
    int transparency = -1;
    int textureAnimation = -1;
    bool environmentMap = false; ///< takes effect with the billboard flag and an additive blend
    int geoset = 0;              ///< `add` fills it in
};

/// The bones a geoset's record names; the model does not read them.
struct M2GeosetBones {
    std::uint16_t skinned = 0;
    std::uint16_t start = 0; ///< into `M2::boneLookup`
    std::uint16_t root = 0;
    std::uint16_t count = 0;
};

struct M2Geoset {
    Mesh mesh;
    std::uint32_t id = 0;
    M2GeosetBones bones;
};

/// How many unused entries stand first in each table that texture units point into, so that a
/// unit's indices can differ from one another.
struct M2UnitTableLead {
    std::uint16_t renderFlags = 0, unitLookup = 0, textureLookup = 0, transparencyLookup = 0,
                  textureAnimationLookup = 0;
};

struct M2View {
    /// Appends a geoset and a pass that draws it; returns the geoset's index.
    int add(Mesh mesh, M2Pass pass = {}, std::uint32_t id = 0);

    std::vector<M2Geoset> geosets;
    std::vector<M2Pass> passes;
};

struct M2Color {
    Track<Vector3> color = Vector3{1, 1, 1};
    Track<float> opacity = 1;
};

struct M2TextureAnimation {
    Track<Vector3> translation, rotation, scale;
};

struct M2Attachment {
    AttachmentPoint id = AttachmentPoint::None;
    int bone = 0;
    Vector3 position;
};

struct M2Light {
    int type = 1; ///< 0 directional, 1 a point
    int bone = 0;
    Vector3 position;
    Track<Vector3> ambientColor;
    Track<float> ambientIntensity;
    Track<Vector3> diffuseColor = Vector3{1, 1, 1};
    Track<float> diffuseIntensity = 1;
    Track<float> attenuationStart, attenuationEnd;
    Track<std::int32_t> visibility = 1;
};

struct M2Camera {
    Vector3 position{3, 0, 0};
    Vector3 target;
    float fov = 1; ///< in units of 34.5 degrees
    float nearClip = 0.1f, farClip = 30;
    Track<Vector3> positionOffset, targetOffset;
    Track<float> roll;
};

struct M2Particles {
    int bone = 0;
    Vector3 position;
    int texture = 0;
    std::int32_t flags = 0;
    EmitterShape shape = EmitterShape::Plane;
    ParticleBlend blend = ParticleBlend::AdditiveAlpha;
    ParticleKind kind = ParticleKind::Quad;
    int columns = 1, rows = 1;
    Track<float> speed, speedVariation, verticalSpread, horizontalSpread, gravity;
    Track<float> lifespan = 1;
    Track<float> rate = 20;
    Track<float> areaWidth, areaLength, deceleration;
    /// At birth, halfway and at death.
    std::array<Vector4, 3> colors{{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}};
    std::array<float, 3> sizes{0.1f, 0.1f, 0.1f};
    std::array<float, 3> sizeScales{1, 1, 1};
    float slowdown = 0;
    float rotation = 0;
    Track<std::uint16_t> enabled;
};

struct M2Ribbon {
    int bone = 0;
    Vector3 position;
    int texture = 0;
    Track<Vector3> color = Vector3{1, 1, 1};
    Track<float> opacity = 1;
    Track<float> above = 0.1f, below = 0.1f;
    float edgesPerSecond = 10;
    float segmentLength = 0.1f;
};

struct M2 {
    static constexpr std::uint32_t CameraVersion = 264;
    /// Has the longer particle records, and no camera that can be read.
    static constexpr std::uint32_t LongParticleVersion = 272;

    /// Adds to the first view.
    int add(Mesh mesh, M2Pass pass = {}, std::uint32_t id = 0)
    {
        return views.front().add(std::move(mesh), pass, id);
    }

    std::uint32_t version = CameraVersion;
    std::vector<M2Texture> textures;
    std::vector<M2Sequence> sequences = std::vector<M2Sequence>(1);
    std::vector<std::uint32_t> globalSequences; ///< their lengths
    std::vector<M2Bone> bones = std::vector<M2Bone>(1);
    std::vector<M2View> views = std::vector<M2View>(1);
    M2UnitTableLead unitTableLead;
    std::vector<std::uint16_t> boneLookup; ///< not read by the model
    std::vector<M2Color> colors;
    std::vector<Track<float>> transparency;
    std::vector<M2TextureAnimation> textureAnimations;
    std::vector<M2Attachment> attachments;
    std::vector<ModelEvent> events;
    /// For each of the first events, when it fires in each sequence; the others keep the times
    /// of their records.
    std::vector<std::vector<std::vector<std::uint32_t>>> eventTimes;
    std::vector<M2Light> lights;
    std::vector<M2Camera> cameras;
    std::vector<M2Particles> particles;
    std::vector<M2Ribbon> ribbons;
    Mesh bounds; ///< the bounding volume
    /// Those of the vertices unless given.
    std::optional<BoundingSphere> collisionSphere, boundSphere;
};

/// The model file `name`, its view files and its animation files, by their archive names.
std::map<std::string, Bytes> BuildM2(const std::string& name, const M2& model);

} // namespace lumbrix::sample
