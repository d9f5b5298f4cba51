#pragma once

// The records of a world object's root and group files, as they lie there: z points up.

#include "data/vector.h"

#include <array>
#include <cstdint>

namespace lumbrix {

struct WMOColour {
    std::uint8_t b = 255, g = 255, r = 255, a = 255;

    /// Red, green, blue and alpha from 0 to 1.
    constexpr Vector4 unpacked() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};
static_assert(sizeof(WMOColour) == 4);

/// MOHD
struct WMOHeader {
    std::uint32_t nMaterials, nGroups, nPortals, nLights, nDoodads, nDoodadDefs, nDoodadSets;
    WMOColour ambientColour;
    std::uint32_t wmoId;
    Vector3 boundsMin, boundsMax;
    std::uint32_t flags;
};
static_assert(sizeof(WMOHeader) == 64);

/// MOMT
struct WMOMaterialRecord {
    /// Overrides `CutOut`: only texels with no alpha at all are dropped.
    static constexpr std::uint32_t KeepFaintTexels = 0x01;
    static constexpr std::uint32_t TwoSided = 0x04;
    static constexpr std::uint32_t Glowing = 0x10;
    static constexpr std::uint32_t CutOut = 0x80;

    std::uint32_t flags;
    std::uint32_t unused;
    /// Anything but 0 turns the alpha test on.
    std::uint32_t blendMode;
    /// Into MOTX.
    std::uint32_t textureOffset;
    std::uint8_t unusedTail[48];
};
static_assert(sizeof(WMOMaterialRecord) == 64);

/// MOGI
struct WMOGroupInfo {
    static constexpr std::uint32_t Indoor = 0x2000;

    std::uint32_t flags;
    Vector3 boundsMin, boundsMax;
    std::uint32_t nameOffset;
};
static_assert(sizeof(WMOGroupInfo) == 32);

/// MOLT
struct WMOLightRecord {
    std::uint8_t type, useAttenuation, byte2, unused;
    WMOColour colour;
    Vector3 position;
    float intensity, attenuationStart, attenuationEnd;
    Vector3 extra;
    float extra2;
};
static_assert(sizeof(WMOLightRecord) == 48);

/// MODS
struct WMODoodadSetRecord {
    std::array<char, 20> name;
    std::uint32_t start, count, unused;
};
static_assert(sizeof(WMODoodadSetRecord) == 32);

/// MODD
struct WMODoodadRecord {
    /// Into MODN.
    std::uint32_t nameOffset;
    Vector3 position;
    /// A quaternion: x, y, z, w.
    std::array<float, 4> rotation;
    float scale;
    WMOColour colour;
};
static_assert(sizeof(WMODoodadRecord) == 40);

/// MOPV
using WMOPortal = std::array<Vector3, 4>;
static_assert(sizeof(WMOPortal) == 48);

/// MOPR
using WMOPortalRef = std::array<std::uint8_t, 8>;

/// MFOG
struct WMOFogRecord {
    std::uint32_t flags;
    Vector3 position;
    float radius1, radius2, end;
    /// A fraction of `end`.
    float start;
    WMOColour colour;
    float end2, startScalar2;
    WMOColour colour2;
};
static_assert(sizeof(WMOFogRecord) == 48);

/// The start of MOGP, the chunk that holds the rest of a group file.
struct WMOGroupHeader {
    /// After the version chunk and MOGP's own identifier and size.
    static constexpr std::size_t FileOffset = 20;

    /// Into MOGN.
    std::uint32_t nameOffset, descriptionOffset;
    std::uint32_t flags;
    Vector3 boundsA, boundsB;
    std::uint8_t unused[12];
    std::uint8_t fog;
    std::uint8_t unusedTail[19];
};
static_assert(sizeof(WMOGroupHeader) == 68);

/// MOPY
using WMOTriangleMaterial = std::array<std::uint8_t, 2>;

/// MOBA: a run of a group's triangles with one material.
struct WMOBatch {
    std::uint8_t unused[12];
    std::uint32_t startIndex;
    std::uint16_t count;
    /// The first and the last vertex that the triangles use.
    std::uint16_t minIndex, maxIndex;
    std::uint8_t unusedByte;
    std::uint8_t material;
};
static_assert(sizeof(WMOBatch) == 24);

} // namespace lumbrix
