#pragma once

// Shapes to build models from, in the axes of the game's files: x forward, y left, z up.
// Triangles run counter-clockwise seen from outside, and each shape spans the whole texture.

#include "data/quaternion.h"
#include "data/vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumbrix::sample {

inline constexpr Vector3 AxisX{1, 0, 0}, AxisY{0, 1, 0}, AxisZ{0, 0, 1};

/// A right-handed rotation.
Quaternion Turn(Vector3 axis, float degrees);

/// The rotation `first`, then `second`.
Quaternion Then(Quaternion first, Quaternion second);

Vector3 Rotated(Vector3 v, Quaternion rotation);

/// The bones that move a vertex, and their shares of 255.
struct Skin {
    std::array<std::uint8_t, 4> bones{};
    std::array<std::uint8_t, 4> weights{255};
};

/// From bone `a` alone at `share` 0 to bone `b` alone at 1.
Skin Between(int a, int b, float share);

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv; ///< (0, 0) is the top left of the texture
    Skin skin;
};

/// A part of a texture, in fractions of its size.
struct Patch {
    float x = 0, y = 0, width = 1, height = 1;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> triangles; ///< three vertex indices each

    Mesh& operator+=(const Mesh& other);
    friend Mesh operator+(Mesh a, const Mesh& b) { return a += b; }

    Mesh moved(Vector3 offset) const;
    Mesh turned(Vector3 axis, float degrees) const;
    Mesh scaled(Vector3 factors) const;
    Mesh boundTo(int bone) const;

    /// With its faces turned inwards.
    Mesh insideOut() const;

    /// On the other side of the plane y = 0; `otherBone` names the twin of each bone.
    Mesh mirrored(const std::function<int(int)>& otherBone = std::identity()) const;

    /// Onto one patch of a texture.
    Mesh mapped(Patch patch) const;

    /// With the texture repeated.
    Mesh tiled(float across, float down) const;

    Mesh changed(const std::function<void(MeshVertex&)>& change) const;
};

/// A rectangle around the origin that faces +x, and so the default view, with its texture upright.
Mesh Quad(float width = 1, float height = 1);

/// Flat, from its corners as they are seen from the front.
Mesh Quad(Vector3 topLeft, Vector3 topRight, Vector3 bottomRight, Vector3 bottomLeft);

/// Each face shows the whole texture.
Mesh Box(Vector3 min, Vector3 max);

/// A smooth sheet. Seen from its front, `point` moves right with u and down with v, both 0 to 1;
/// it gives the position and the skin.
Mesh Surface(int columns, int rows, const std::function<MeshVertex(Vector2 uv)>& point);

/// The middle of the texture faces +x, its top edge is the upper pole.
Mesh Ellipsoid(Vector3 centre, Vector3 radii, int sides = 16);

/// An elliptic cross-section of a tube. A size of zero at either end closes it with a round tip.
struct Ring {
    Vector3 centre;
    float width = 0; ///< radius along `TubeStyle::side`
    float depth = 0;
    int bone = 0;
};

struct TubeStyle {
    int sides = 12;
    int steps = 3;        ///< rows from one ring to the next
    Vector3 side = AxisY; ///< must not run along the tube
    int first = 0;        ///< with `last`, the rings to build; the others still shape the curve
    int last = -1;
};

/// A smooth tube through two or more rings, whose bones blend into each other. v runs along it; on
/// a tube that leads downwards the middle of the texture faces +x.
Mesh Tube(const std::vector<Ring>& rings, const TubeStyle& style = {});

} // namespace lumbrix::sample
