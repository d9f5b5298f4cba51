/*
 * Packs the pieces of a model into one texture. Adding a mesh reserves its patch and returns it
 * mapped there, while the sheet keeps the original with its shader; painting then bakes all the
 * pieces kept so far, so it has to come after the last addition. The shaders map a surface point
 * to a colour, and the mesh helpers build common shapes to put on a sheet.
 */
#include "sample/models/sheet.h"

#include <stdexcept>

namespace lumbrix::sample {

Mesh Sheet::add(const Mesh& mesh, int columns, int rows, Shader shader)
{
    // A full row is closed and the next starts below its tallest patch. A patch that ends exactly
    // at the width still fits.
    if (left + columns > width) {
        left = 0;
        top = bottom;
    }
    bottom = std::max(bottom, top + rows);
    if (bottom > height)
        throw std::length_error("the texture sheet is full");

    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    pieces.push_back({mesh, {left / w, top / h, columns / w, rows / h}, std::move(shader)});
    // One texel inside, so that filtering never reaches a neighbour.
    const Patch inner{(left + 1) / w, (top + 1) / h, (columns - 2) / w, (rows - 2) / h};
    left += columns;
    return mesh.mapped(inner);
}

Image Sheet::paint() const
{
    Image image(width, height, {96, 96, 96});
    for (const Piece& piece : pieces) {
        BakeInto(image, piece.patch, piece.mesh, [&](const MeshVertex& point) {
            // Faces that look up are brightened to 1.12, those that look down dimmed to 0.96.
            return Shade(piece.shader(point), 1.04f + 0.08f * point.normal.z);
        });
    }
    return image;
}

Mesh Paired(const Mesh& left, const std::function<int(int)>& otherBone)
{
    return left + left.mirrored(otherBone);
}

Mesh DoubleSided(const Mesh& mesh)
{
    constexpr float HalfThickness = 0.003f;
    // Each copy moves out along its own normals, which keeps the two 0.006 apart; in one plane
    // they would flicker through each other.
    return (mesh + mesh.insideOut()).changed([](MeshVertex& v) {
        v.position += v.normal * HalfThickness;
    });
}

Mesh Horn(Vector3 base, Vector3 middle, Vector3 tip, float radius, int bone, int sides)
{
    const Vector3 along = Normalized(tip - base);
    // The reference axis must not run along the horn, so a horn that points mostly sideways takes
    // x instead of y.
    return Tube({{base, radius, radius, bone},
                 {middle, radius * 0.66f, radius * 0.66f, bone},
                 {tip, 0, 0, bone}},
                {.sides = sides, .side = std::abs(along.y) < 0.7f ? AxisY : AxisX});
}

Mesh Torus(Vector3 centre, float radius, float thickness, int sides)
{
    return Surface(sides, 6, [&](Vector2 uv) {
        const float around = (uv.x - 0.5f) * 2 * Pi, over = uv.y * 2 * Pi;
        // Starts at the inner rim, which hides the texture's seam on the inside of the band.
        const float reach = radius - thickness * std::cos(over);
        return MeshVertex{centre + Vector3{reach * std::cos(around), reach * std::sin(around),
                                           thickness * std::sin(over)}};
    });
}

Shader Plain(Colour colour)
{
    return Lengthwise(colour, colour);
}

Shader Lengthwise(Colour from, Colour to)
{
    return [=](const MeshVertex& point) { return Mix(from, to, point.uv.y); };
}

Shader Metal(Colour colour)
{
    return [=](const MeshVertex& point) {
        const Vector3 n = point.normal;
        const float tilt = n.z + 0.25f * n.x + 0.12f * Noise(point.position * 25);
        const Colour body = Shade(colour, 0.72f + 0.28f * Step(-0.2f, 0.3f, tilt));
        // The streak sits on slopes with a tilt near 0.62; a face that looks straight up has at
        // least about 1 and misses it.
        return Mix(body, Rgb(0xFFFBEA), 0.55f * Within(std::abs(tilt - 0.62f), 0.1f, 0.12f));
    };
}

Shader Wood(Colour colour)
{
    return [=](const MeshVertex& point) {
        const float grain = TileNoise({point.uv.x, point.uv.y / 4}, 12, 2);
        return Shade(colour, 0.7f + 0.6f * grain);
    };
}

Shader Eye(Colour iris)
{
    return [=](const MeshVertex& point) {
        // Angles from the direction of +x, in radians, taken from the uv alone; the centre of the
        // patch is the middle of the pupil.
        const Vector3 at{0, (point.uv.x - 0.5f) * 2 * Pi, (0.5f - point.uv.y) * Pi};
        const float off = at.length();
        Colour colour = Mix(Rgb(0xFFFDF6), Rgb(0x2A1A14), Within(off, 0.8f, 0.03f));
        // Smaller than the dark disc beneath it, which leaves a ring from 0.72 to 0.8 around the
        // iris.
        colour = Mix(colour, Shade(iris, 0.9f - 0.6f * at.z), Within(off, 0.72f, 0.03f));
        colour = Mix(colour, Rgb(0x140E14), Within(off, 0.48f, 0.03f));
        const float glint = (at - Vector3{0, 0.22f, 0.3f}).length();
        return Mix(colour, Rgb(0xFFFFFF), Within(glint, 0.17f, 0.03f));
    };
}

} // namespace lumbrix::sample
