/*
 * Lays out the records byte for byte as they stand in the file, because `M3File` copies them
 * straight from memory. Order, width and default of the members are therefore part of the format,
 * and the size checks catch a change in a record's length. A record holds no list itself: an
 * `M3Reference` names a block written earlier. A field that can change over time is an
 * `M3AnimRef`, whose id links it to its keys.
 */
#pragma once

// The records of an M3 file, with the values that every export gives them. Each names the tag and
// the version of its block.

#include "data/matrix.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace lumbrix {

// `WriteM3Block` reads four characters, so a name must have at least that many.
struct M3Tag {
    /// As it is read; the file stores it backwards.
    std::string_view name;
    std::uint32_t version = 0;
};

/// All zero for a list without elements.
struct M3Reference {
    // In elements of the block: characters with the terminator for a string, bytes for the
    // vertices.
    std::uint32_t count = 0;
    /// Into the tag index.
    std::uint32_t index = 0;
    std::uint32_t flags = 0;
};

template <std::size_t Size>
using M3Unused = std::array<std::uint8_t, Size>;

struct M3Sphere {
    Vector3 min, max;
    float radius = 0;
};

// The value becomes the top byte of an id, so with a start at 1 `M3AnimId` never gives 0.
enum class M3IdKind : std::uint32_t { Bone = 1, Bounds, Material, Layer, Emitter };

/// Ties a field of a record to its keys in each sequence. Owners wrap at 256.
constexpr std::uint32_t M3AnimId(M3IdKind kind, std::size_t owner, std::uint32_t field,
                                 std::uint32_t sub = 0)
{
    // For `Layer`, field 7 of slot 3 in material 2 gives 0x04020307. `sub` and `field` must stay
    // below 256 or they spill into the next byte.
    return static_cast<std::uint32_t>(kind) << 24 | (owner & 0xFF) << 16 | sub << 8 | field;
}

struct M3AnimHead {
    void setAnimated(bool animated)
    {
        // Both members change together, and the id stays whether the field has keys or not.
        interpolation = animated ? 1 : 0;
        flags = animated ? 6 : 0;
    }

    std::uint16_t interpolation = 0, flags = 0;
    std::uint32_t id = 0;
};

template <class T>
struct M3AnimRef {
    // The size is 12 bytes plus two values: 20 for a float, 36 for a `Vector3`.
    M3AnimHead head;
    T initial{}, null{};
    std::uint32_t unused = 0;
};

// Stands right after the header at a fixed size, since `M3File` writes it empty and patches it at
// the end.
struct M3Model {
    static constexpr M3Tag Tag{"MODL", 23};

    M3Reference name;
    std::uint32_t flags = 0x00180D53;
    M3Reference sequences, collections, groups;
    // The number in such names is the byte offset: 12 for the name, 4 for the flags and 36 for
    // three references make 52.
    M3Unused<16> unused52{};
    M3Reference idSets, bones;
    std::uint32_t skinningBones = 0;
    /// Describes `M3Vertex`.
    std::uint32_t vertexFormat = 0x0182007D;
    M3Reference vertexBytes, divisions, boneLookup;
    M3Sphere bounds;
    M3Unused<64> unused164{};
    M3Reference attachments, attachmentLookup;
    M3Unused<48> unused252{};
    M3Reference materialLookup, materials;
    M3Unused<72> unused324{};
    M3Reference emitters;
    M3Unused<168> unused408{};
    M3Reference inverseBindMatrices;
    M3Unused<196> unused588{};
};
static_assert(sizeof(M3Model) == 784);

// The mesh.

struct M3Vertex {
    Vector3 position;
    std::array<std::uint8_t, 4> weights{};
    /// Into the region's part of the bone lookup.
    std::array<std::uint8_t, 4> lookups{};
    // The range from -1 to 1 is spread over 0 to 255; the fourth byte stays 0.
    std::array<std::uint8_t, 4> normal{};
    std::array<std::int16_t, 2> uv{};
    std::uint32_t tangent = 0;
};
static_assert(sizeof(M3Vertex) == 32);

struct M3Division {
    static constexpr M3Tag Tag{"DIV_", 2};

    M3Reference indices, regions, batches, sections;
    std::uint32_t one = 1;
};
static_assert(sizeof(M3Division) == 52);

struct M3Region {
    static constexpr M3Tag Tag{"REGN", 3};

    M3Unused<8> unused0{};
    // The index values of a region start again at 0 for its `firstVertex`.
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // `firstLookup` counts across the whole model, so the bone lists of all regions together must
    // fit its 16 bits.
    std::uint16_t boneCount = 0, firstLookup = 0, lookupCount = 0, unused30 = 0;
    M3Unused<4> unknown32{1, 1, 0, 0};
};
static_assert(sizeof(M3Region) == 36);

struct M3Batch {
    static constexpr M3Tag Tag{"BAT_", 1};

    // Lets `PlaceOf` drop a batch that repeats the same region and material.
    bool operator==(const M3Batch&) const = default;

    M3Unused<4> unused0{};
    std::uint16_t region = 0;
    M3Unused<4> unused6{};
    std::uint16_t material = 0;
    std::int16_t unknown12 = -1;
};
static_assert(sizeof(M3Batch) == 14);

struct M3Section {
    static constexpr M3Tag Tag{"MSEC", 1};

    std::uint32_t unused = 0;
    // The mesh is written with one section, so the id is the same in each export: 0x02000001.
    M3AnimRef<M3Sphere> bounds{{.id = M3AnimId(M3IdKind::Bounds, 0, 1)}};
};
static_assert(sizeof(M3Section) == 72);

// The skeleton.

struct M3Bone {
    static constexpr M3Tag Tag{"BONE", 1};
    // Numbers for `M3AnimId`, not places among the members: the scale is the third animated one
    // but has 5.
    enum Field : std::uint32_t { Translation = 2, Rotation = 3, Scale = 5, Visibility = 6 };

    std::int32_t unknown0 = -1;
    M3Reference name;
    std::uint32_t flags = 0xA00;
    std::int16_t parent = -1, unused22 = 0;
    M3AnimRef<Vector3> translation;
    M3AnimRef<Quaternion> rotation;
    // Scale 1 and, below, visibility 1 leave a bone without keys at its size and in view.
    M3AnimRef<Vector3> scale{{}, {1, 1, 1}, {1, 1, 1}};
    M3AnimRef<std::uint32_t> visibility{{}, 1, 1};
};
static_assert(sizeof(M3Bone) == 160);

struct M3InverseBindMatrix {
    static constexpr M3Tag Tag{"IREF"};

    // Taken as the images of the x, y and z axes, these undo the quarter turn of `InM3Axes`: that
    // takes (1, 2, 3) to (2, -1, 3), and they bring it back.
    std::array<Vector4, 3> axes{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}}};
    Vector4 translation{0, 0, 0, 1};
};
static_assert(sizeof(M3InverseBindMatrix) == 64);

struct M3Attachment {
    static constexpr M3Tag Tag{"ATT_", 1};

    std::int32_t unknown0 = -1;
    M3Reference name;
    std::uint32_t bone = 0;
};
static_assert(sizeof(M3Attachment) == 20);

// The sequences.

struct M3Sequence {
    static constexpr M3Tag Tag{"SEQS", 1};

    std::array<std::int32_t, 2> unknown0{-1, -1};
    M3Reference name;
    std::uint32_t start = 0, end = 0;
    float moveSpeed = 0;
    std::uint32_t flags = 0, frequency = 0;
    std::array<std::uint32_t, 4> unknown40{1, 1, 100, 0};
    M3Sphere bounds;
    M3Unused<12> unused84{};
};
static_assert(sizeof(M3Sequence) == 96);

/// The lists of tracks of a collection.
enum class M3TrackType : std::uint32_t {
    // The values are places in `M3Collection::tracks`, so the gap at 4 must stay. The third
    // `Vector3` track has the locator 2 * 65536 + 2 = 131074.
    Event = 0,
    Vector2 = 1,
    Vector3 = 2,
    Quaternion = 3,
    Float = 5
};

struct M3Collection {
    static constexpr M3Tag Tag{"STC_", 4};

    M3Reference name;
    M3Unused<8> unused12{};
    /// For each id, its `M3TrackType` times 65536 plus its place in that list.
    M3Reference ids, locators;
    std::uint32_t unused44 = 0;
    /// By `M3TrackType`.
    std::array<M3Reference, 13> tracks;
};
static_assert(sizeof(M3Collection) == 204);

struct M3Group {
    static constexpr M3Tag Tag{"STG_"};

    M3Reference name, collections;
};
static_assert(sizeof(M3Group) == 24);

struct M3IdSet {
    static constexpr M3Tag Tag{"STS_"};

    M3Reference ids;
    std::array<std::int32_t, 3> unknown12{-1, -1, -1};
    std::int16_t unknown24 = -1, unused26 = 0;
};
static_assert(sizeof(M3IdSet) == 28);

/// Its tag depends on the values.
struct M3TrackHeader {
    M3Reference times;
    std::uint32_t flags = 1, end = 0;
    M3Reference values;
};
static_assert(sizeof(M3TrackHeader) == 32);

struct M3Event {
    static constexpr M3Tag Tag{"EVNT"};

    M3Reference name;
    std::int32_t unknown12 = -1;
    std::int16_t bone = -1, unused18 = 0;
    Matrix matrix;
    std::uint32_t unknown84 = 4;
    M3Unused<16> unused88{};
};
static_assert(sizeof(M3Event) == 104);

// The materials.

struct M3MaterialReference {
    static constexpr M3Tag Tag{"MATM"};

    /// Stands for the list of `M3Material`.
    std::uint32_t type = 1;
    std::uint32_t index = 0;
};
static_assert(sizeof(M3MaterialReference) == 8);

struct M3Material {
    static constexpr M3Tag Tag{"MAT_", 15};
    // Places in `layers`, and the `sub` part of a layer's ids.
    enum Slot : std::uint32_t { Diffuse = 0, Emissive = 3, AlphaMask = 7 };

    M3Reference name;
    std::uint32_t unused12 = 0, flags = 0, blendMode = 0;
    M3Unused<16> unused24{};
    std::uint32_t cutoutThreshold = 0;
    std::array<float, 2> unknown44{1, 1};
    std::array<M3Reference, 13> layers;
    std::array<std::uint32_t, 5> unknown208{0, 2, 2, 2, 0};
    std::array<M3AnimRef<float>, 2> fields;
};
static_assert(sizeof(M3Material) == 268);

struct M3Layer {
    static constexpr M3Tag Tag{"LAYR", 22};
    enum Field : std::uint32_t { Transparency = 2, Offset = 7 };
    // A bit of `flags`, while `AlphaOnly` is a value of `alphaFlags`.
    static constexpr std::uint32_t OfParticles = 0x100;
    static constexpr std::uint32_t AlphaOnly = 2;

    std::uint32_t unused0 = 0;
    M3Reference image;
    M3AnimRef<std::uint32_t> colour;
    std::uint32_t flags = 0xEC, unused40 = 0, alphaFlags = 0;
    M3AnimRef<float> transparency{{}, 1, 1};
    M3AnimRef<float> field3;
    std::uint32_t unused88 = 0;
    std::int32_t unknown92 = -1;
    M3Unused<20> unused96{};
    M3AnimRef<float> field4;
    M3AnimRef<Vector2> field5;
    M3AnimRef<std::uint16_t> field6;
    M3AnimRef<Vector2> offset;
    M3AnimRef<Vector3> field8;
    M3AnimRef<Vector2> tiling{{}, {1, 1}};
    M3AnimRef<float> field10, field11, field12;
    std::int32_t unknown332 = -1;
    M3Unused<20> unused336{};
};
static_assert(sizeof(M3Layer) == 356);

/// Most of it is unknown, so m3_emitters.cpp fills it by offsets.
struct M3Emitter {
    static constexpr M3Tag Tag{"PAR_", 12};
    // The fourteenth of the `FieldOffsets`, which begins at 396 and has its value at 404.
    enum Field : std::uint32_t { Rate = 14 };

    // Must start as zeros, since the places that no step fills go to the file as they are.
    M3Unused<1316> bytes{};
};
static_assert(sizeof(M3Emitter) == 1316);

} // namespace lumbrix
