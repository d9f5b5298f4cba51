#pragma once

// Painting textures with functions.

#include "platform/image.h"
#include "sample/mesh.h"

#include <algorithm>
#include <initializer_list>

namespace lumbrix::sample {

/// Red, green, blue and alpha from 0 to 1.
using Colour = Vector4;

inline constexpr Colour Clear{};

/// From 0xRRGGBB.
constexpr Colour Rgb(std::uint32_t hex, float alpha = 1)
{
    return {(hex >> 16 & 0xFF) / 255.f, (hex >> 8 & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
}

constexpr Colour WithAlpha(Colour colour, float alpha)
{
    return {colour.x, colour.y, colour.z, alpha};
}

/// Lighter or darker, with the same alpha.
constexpr Colour Shade(Colour colour, float factor)
{
    return WithAlpha(colour * factor, colour.w);
}

template <class T>
constexpr T Mix(T from, T to, float share)
{
    return from * (1 - share) + to * share;
}

/// Eases from 0 at `from` to 1 at `to`, which may be the smaller.
constexpr float Step(float from, float to, float x)
{
    const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

/// 1 where `distance` is below `edge` and 0 beyond, with a border `soft` wide on either side.
constexpr float Within(float distance, float edge, float soft)
{
    return Step(edge + soft, edge - soft, distance);
}

/// `top` laid over `bottom` as far as it covers it.
Colour Over(Colour bottom, Colour top, float coverage = 1);

/// Evenly spaced colours from t = 0 to 1.
Colour Gradient(std::initializer_list<Colour> stops, float t);

/// A fixed random number from 0 to 1 for each cell of a grid.
float Hash(int x, int y = 0, int z = 0);

/// Smooth blotches from 0 to 1, about one unit wide.
float Noise(Vector3 point);

/// Clouds from 0 to 1 that repeat with the texture, `cells` blotches across. Each further octave
/// adds finer detail.
float TileNoise(Vector2 uv, int cells, int octaves = 1, int seed = 0);

/// The distance to a point that lies somewhere in each unit cell; below 0.3 it draws round spots.
float SpotDistance(Vector3 point);

/// Asks for the colour of each texel's centre; (0, 0) is the top left, (1, 1) the bottom right.
Image Paint(int width, int height, const std::function<Colour(Vector2 uv)>& colourAt);

using Shader = std::function<Colour(const MeshVertex& point)>;

/// The texture of a mesh, painted by where each texel lies on it, so that it has no seams.
Image Bake(const Mesh& mesh, int width, int height, const Shader& shader);

/// Lays `piece` over a patch of the image, which must be of its size.
void Paste(Image& image, const Image& piece, Patch patch);

/// Bakes a mesh into a patch of a shared texture; `mesh.mapped(patch)` then shows it.
void BakeInto(Image& image, Patch patch, const Mesh& mesh, const Shader& shader);

} // namespace lumbrix::sample
