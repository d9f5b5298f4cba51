/*
 * Makes flat, boxed and rounded shapes and derives new ones from them. The reshaping methods work
 * on a copy, mostly through `changed`, so one part can serve as the base of several; `+=` alone
 * alters its own mesh. Where a step turns the surface over, the triangle list is reversed along
 * with the normals, to keep the winding in agreement. Curved shapes are functions of a texture
 * position that `Surface` samples on a grid.
 */
#include "sample/mesh.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace lumbrix::sample {

Quaternion Turn(Vector3 axis, float degrees)
{
    // A quaternion holds half the angle: 90 degrees around z give (0, 0, 0.707, 0.707).
    const float half = ToRadians(degrees) / 2;
    const Vector3 v = Normalized(axis) * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Then(Quaternion first, Quaternion second)
{
    // The product is `second` times `first`, which applies `first` first. Swapping `a` and `b`
    // would flip the cross product and so the order of the turns.
    const Vector3 a{second.x, second.y, second.z}, b{first.x, first.y, first.z};
    const Vector3 v = b * second.w + a * first.w + Cross(a, b);
    return {v.x, v.y, v.z, second.w * first.w - Dot(a, b)};
}

Vector3 Rotated(Vector3 v, Quaternion rotation)
{
    const Vector3 axis{rotation.x, rotation.y, rotation.z};
    // Holds for quaternions of length 1, as `Turn` makes them.
    return v + Cross(axis, Cross(axis, v) + v * rotation.w) * 2;
}

Skin Between(int a, int b, float share)
{
    const auto weight = static_cast<std::uint8_t>(std::lround(255 * std::clamp(share, 0.f, 1.f)));
    // A vertex that belongs to one bone keeps the default weight of 255. Otherwise the two weights
    // add up to 255: a share of 0.5 gives 127 and 128.
    if (a == b || weight == 0 || weight == 255)
        return {.bones = {static_cast<std::uint8_t>(weight == 0 ? a : b)}};
    return {{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)},
            {static_cast<std::uint8_t>(255 - weight), weight}};
}

Mesh& Mesh::operator+=(const Mesh& other)
{
    const std::size_t base = vertices.size();
    // Tested before anything is appended, so a failure leaves this mesh as it was.
    if (base + other.vertices.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("too many vertices for 16-bit indices");
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const std::uint16_t index : other.triangles)
        triangles.push_back(base + index);
    return *this;
}

Mesh Mesh::changed(const std::function<void(MeshVertex&)>& change) const
{
    Mesh result = *this;
    std::ranges::for_each(result.vertices, change);
    return result;
}

Mesh Mesh::moved(Vector3 offset) const
{
    return changed([&](MeshVertex& v) { v.position += offset; });
}

Mesh Mesh::turned(Vector3 axis, float degrees) const
{
    return changed([rotation = Turn(axis, degrees)](MeshVertex& v) {
        v.position = Rotated(v.position, rotation);
        v.normal = Rotated(v.normal, rotation);
    });
}

Mesh Mesh::scaled(Vector3 factors) const
{
    return changed([&](MeshVertex& v) {
        v.position = Scaled(v.position, factors);
        // Normals take the inverse factors to stay at right angles to the stretched surface, so no
        // factor may be zero.
        v.normal = Normalized(Scaled(v.normal, {1 / factors.x, 1 / factors.y, 1 / factors.z}));
    });
}

Mesh Mesh::boundTo(int bone) const
{
    return changed([&](MeshVertex& v) { v.skin = Between(bone, bone, 0); });
}

Mesh Mesh::insideOut() const
{
    Mesh result = changed([](MeshVertex& v) { v.normal = -v.normal; });
    // Reversing the whole list also reverses the corners within each triangle: 0 3 2, 0 2 1
    // becomes 1 2 0, 2 3 0.
    std::ranges::reverse(result.triangles);
    return result;
}

Mesh Mesh::mirrored(const std::function<int(int)>& otherBone) const
{
    // The factor of -1 flips the normals too, which leaves just the winding to put right.
    Mesh result = scaled({1, -1, 1});
    std::ranges::reverse(result.triangles);
    for (MeshVertex& v : result.vertices)
        for (std::uint8_t& bone : v.skin.bones)
            bone = otherBone(bone);
    return result;
}

Mesh Mesh::mapped(Patch patch) const
{
    return changed([&](MeshVertex& v) {
        v.uv = {patch.x + v.uv.x * patch.width, patch.y + v.uv.y * patch.height};
    });
}

Mesh Mesh::tiled(float across, float down) const
{
    return changed([&](MeshVertex& v) { v.uv = {v.uv.x * across, v.uv.y * down}; });
}

Mesh Quad(float width, float height)
{
    // To someone looking at the front from +x, +y is on the right, so the left corners have
    // negative y.
    const float y = width / 2, z = height / 2;
    return Quad({0, -y, z}, {0, y, z}, {0, y, -z}, {0, -y, -z});
}

Mesh Quad(Vector3 topLeft, Vector3 topRight, Vector3 bottomRight, Vector3 bottomLeft)
{
    const Vector3 normal = Normalized(Cross(bottomLeft - topRight, bottomRight - topLeft));
    return {{{topLeft, normal, {0, 0}},
             {topRight, normal, {1, 0}},
             {bottomRight, normal, {1, 1}},
             {bottomLeft, normal, {0, 1}}},
            {0, 3, 2, 0, 2, 1}};
}

Mesh Box(Vector3 min, Vector3 max)
{
    const Mesh face = Quad().moved(AxisX * 0.5f);
    Mesh cube = face.turned(AxisY, 90) + face.turned(AxisY, -90);
    for (const float degrees : {0, 90, 180, 270})
        cube += face.turned(AxisZ, degrees);
    // The unit cube's corners go to `min` or `max` by their signs, and rounding clears what the
    // turns left in the normals.
    return cube.changed([&](MeshVertex& v) {
        const Vector3 p = v.position, n = v.normal;
        v.position = {p.x < 0 ? min.x : max.x, p.y < 0 ? min.y : max.y, p.z < 0 ? min.z : max.z};
        v.normal = {std::round(n.x), std::round(n.y), std::round(n.z)};
    });
}

Mesh Surface(int columns, int rows, const std::function<MeshVertex(Vector2)>& point)
{
    // The slopes are taken just inside the sheet, as a pole has none across.
    const auto normalAt = [&](Vector2 uv) {
        const Vector2 across{0.1f / columns, 0}, down{0, 0.1f / rows};
        // Stays a tenth of a cell away from the border, so that a step to either side remains
        // within 0 to 1.
        uv = {std::clamp(uv.x, across.x, 1 - across.x), std::clamp(uv.y, down.y, 1 - down.y)};
        const auto slope = [&](Vector2 step) {
            return Normalized(point(uv + step).position - point(uv - step).position);
        };
        return Normalized(Cross(slope(down), slope(across)));
    };

    Mesh mesh;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vector2 uv{static_cast<float>(column) / columns, static_cast<float>(row) / rows};
            const MeshVertex vertex = point(uv);
            mesh.vertices.push_back({vertex.position, normalAt(uv), uv, vertex.skin});
            if (row == rows || column == columns)
                continue;
            // With 4 columns a row has 5 vertices: row 1, column 2 has `here` 7 and `below` 12,
            // and gives the triangles 7 12 13 and 7 13 8.
            const int here = row * (columns + 1) + column, below = here + columns + 1;
            for (const int index : {here, below, below + 1, here, below + 1, here + 1})
                mesh.triangles.push_back(index);
        }
    }
    return mesh;
}

Mesh Ellipsoid(Vector3 centre, Vector3 radii, int sides)
{
    return Surface(sides, (sides * 2 + 2) / 3, [&](Vector2 uv) {
        // The angle runs from -Pi to Pi, which puts the seam at -x.
        const float around = (uv.x - 0.5f) * 2 * Pi, level = std::sin(uv.y * Pi);
        const Vector3 unit{level * std::cos(around), level * std::sin(around), std::cos(uv.y * Pi)};
        return MeshVertex{centre + Scaled(unit, radii)};
    });
}

} // namespace lumbrix::sample
