/*
 * Computes textures texel by texel from colour functions. `Paint` asks a function of the texture
 * coordinates, while `Bake` finds the point of a mesh under each texel and asks a shader about
 * that. `BakeInto` bakes at the size of a patch and hands the result to `Paste`, which blends it
 * into the larger image. The noise functions draw on `Hash`, which keeps no state, so the same
 * input paints the same picture again.
 */
#include "sample/paint.h"

namespace lumbrix::sample {
namespace {

// Clamping comes first because shaders may go past 1, and such a value would wrap round in a byte.
Pixel ToPixel(Colour colour)
{
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
    };
    return {byte(colour.x), byte(colour.y), byte(colour.z), byte(colour.w)};
}

Colour ToColour(Pixel pixel)
{
    return Rgb(pixel.r << 16 | pixel.g << 8 | pixel.b, pixel.a / 255.f);
}

/// A coordinate's grid cell, and how far it has eased towards the next.
struct Cell {
    // `index` is declared before `share` and so is set first, which `share` needs. Rounding down
    // keeps cells one unit wide below zero too: -0.25 lies in cell -1, at an eased share of 0.84.
    explicit Cell(float x) : index(static_cast<int>(std::floor(x))), share(Step(0, 1, x - index)) {}

    int index;
    float share;
};

float Area(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

void BakeTriangle(Image& image, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                  const Shader& shader)
{
    const Vector2 toB = b.uv - a.uv, toC = c.uv - a.uv;
    const float area = Area(toB, toC);
    // A triangle without area in the texture covers no texels, and its weights would divide by
    // zero. A negative area is fine: the sign cancels out in `s` and `t`, so either winding works.
    if (area == 0)
        return;

    const auto texels = [&](float Vector2::*axis, int size) {
        const auto [low, high] = std::minmax({a.uv.*axis, b.uv.*axis, c.uv.*axis});
        return std::pair(std::max(0, static_cast<int>(low * size)),
                         std::min(size - 1, static_cast<int>(high * size)));
    };
    const auto [left, right] = texels(&Vector2::x, image.width);
    const auto [top, bottom] = texels(&Vector2::y, image.height);
    // A texel centre on an edge shared by two triangles may come out just outside both. This slack
    // keeps such texels from staying empty.
    constexpr float Rounding = 1e-4f;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const Vector2 uv{(x + 0.5f) / image.width, (y + 0.5f) / image.height};
            const float s = Area(uv - a.uv, toC) / area, t = Area(toB, uv - a.uv) / area;
            const float r = 1 - s - t;
            if (r > -Rounding && s > -Rounding && t > -Rounding)
                image.at(x, y) = ToPixel(shader({a.position * r + b.position * s + c.position * t,
                                                 a.normal * r + b.normal * s + c.normal * t, uv}));
        }
    }
}

} // namespace

Colour Over(Colour bottom, Colour top, float coverage)
{
    // Dividing by the joint alpha keeps a transparent bottom from tinting the result:
    // half-covering red over `Clear` gives pure red at alpha 0.5. Where both are transparent, the
    // share of 1 avoids 0 / 0.
    const float cover = top.w * coverage, alpha = Mix(bottom.w, 1.f, cover);
    return WithAlpha(Mix(bottom, top, alpha > 0 ? cover / alpha : 1), alpha);
}

Colour Gradient(std::initializer_list<Colour> stops, float t)
{
    const int spans = static_cast<int>(stops.size()) - 1;
    const float place = std::clamp(t, 0.f, 1.f) * spans;
    // Without the limit, t = 1 would start a span past the last stop. With three stops, t = 0.75
    // is place 1.5, halfway through span 1. There must be at least two stops.
    const int span = std::min(static_cast<int>(place), spans - 1);
    return Mix(stops.begin()[span], stops.begin()[span + 1], place - span);
}

float Hash(int x, int y, int z)
{
    std::uint32_t bits = x * 0x8DA6B343u ^ y * 0xD8163841u ^ z * 0xCB1AB31Fu ^ 0x9E3779B9u;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    // A float holds 24 bits exactly, so the result stays below 1.
    return (bits >> 8) / static_cast<float>(1 << 24);
}

float Noise(Vector3 point)
{
    const Cell x(point.x), y(point.y), z(point.z);
    const auto row = [&](int j, int k) {
        return Mix(Hash(x.index, j, k), Hash(x.index + 1, j, k), x.share);
    };
    const auto layer = [&](int k) { return Mix(row(y.index, k), row(y.index + 1, k), y.share); };
    return Mix(layer(z.index), layer(z.index + 1), z.share);
}

float TileNoise(Vector2 uv, int cells, int octaves, int seed)
{
    float sum = 0, total = 0, weight = 1;
    for (int octave = 0; octave < octaves; ++octave, cells *= 2, weight /= 2) {
        const Cell x(uv.x * cells), y(uv.y * cells);
        const auto corner = [&](int i, int j) {
            // Wraps the corners so that the right edge meets the left: with 4 cells, corner 4
            // becomes 0 and -1 becomes 3. Adding `cells` to the seed gives the octaves different
            // patterns.
            return Hash((i % cells + cells) % cells, (j % cells + cells) % cells, seed + cells);
        };
        const auto row = [&](int j) {
            return Mix(corner(x.index, j), corner(x.index + 1, j), x.share);
        };
        sum += weight * Mix(row(y.index), row(y.index + 1), y.share);
        total += weight;
    }
    // The weights of three octaves add up to 1.75; dividing by them keeps the sum within 0 to 1.
    // At least one octave is needed.
    return sum / total;
}

float SpotDistance(Vector3 point)
{
    const int x = Cell(point.x).index, y = Cell(point.y).index, z = Cell(point.z).index;
    // Keeping the spot 0.3 away from the cell's walls means that a spot of that radius is not cut
    // off, though neighbouring cells are not looked at.
    const auto inside = [](int cell, float random) { return cell + Mix(0.3f, 0.7f, random); };
    const Vector3 spot{inside(x, Hash(x, y, z)), inside(y, Hash(y, z, x + 1)),
                       inside(z, Hash(z, x, y + 2))};
    return (point - spot).length();
}

Image Paint(int width, int height, const std::function<Colour(Vector2)>& colourAt)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = ToPixel(colourAt({(x + 0.5f) / width, (y + 0.5f) / height}));
    return image;
}

Image Bake(const Mesh& mesh, int width, int height, const Shader& shader)
{
    // Texels that no triangle covers stay clear, so `Paste` lets the image below show through
    // there.
    Image image(width, height, ToPixel(Clear));
    const auto corner = [&](std::size_t i) { return mesh.vertices[mesh.triangles[i]]; };
    for (std::size_t i = 0; i < mesh.triangles.size(); i += 3)
        BakeTriangle(image, corner(i), corner(i + 1), corner(i + 2), shader);
    return image;
}

void Paste(Image& image, const Image& piece, Patch patch)
{
    const int left = static_cast<int>(patch.x * image.width);
    const int top = static_cast<int>(patch.y * image.height);
    for (int y = 0; y < piece.height; ++y) {
        for (int x = 0; x < piece.width; ++x) {
            const Pixel above = piece.at(x, y);
            Pixel& below = image.at(left + x, top + y);
            below = above.a == 255 ? above : ToPixel(Over(ToColour(below), ToColour(above)));
        }
    }
}

void BakeInto(Image& image, Patch patch, const Mesh& mesh, const Shader& shader)
{
    const int width = static_cast<int>(patch.width * image.width);
    const int height = static_cast<int>(patch.height * image.height);
    Paste(image, Bake(mesh, width, height, shader), patch);
}

} // namespace lumbrix::sample
