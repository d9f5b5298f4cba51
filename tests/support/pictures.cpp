/*
 * Compares pictures and finds colours in them, with a tolerance for each channel. The matchers and
 * searches share one measure of distance: the largest difference of a single channel, not a sum.
 * The public functions wrap matchers and a search template that stay private to this code, and the
 * `PrintTo` overloads word the messages of failed expectations.
 */
#include "support/pictures.h"

#include "platform/image_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

namespace lumbrix {

// GoogleTest finds this by the namespace of its argument, so it must stay in that of `Pixel`,
// outside `test`.
void PrintTo(const Pixel& pixel, std::ostream* out)
{
    *out << fmt::format("({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

void PrintTo(const Image& image, std::ostream* out)
{
    *out << fmt::format("a picture of {} x {}", image.width, image.height);
}

namespace test {
namespace {

int ColourDistance(Pixel a, Pixel b)
{
    // (250, 10, 0) is 10 away from (255, 0, 0), so a tolerance of 8 tells them apart.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int PixelDistance(Pixel a, Pixel b)
{
    return std::max(ColourDistance(a, b), std::abs(a.a - b.a));
}

MATCHER_P2(HasColour, expected, tolerance, "")
{
    return ColourDistance(arg, expected) <= tolerance;
}

MATCHER_P2(HasColourAndAlpha, expected, tolerance, "")
{
    return PixelDistance(arg, expected) <= tolerance;
}

MATCHER_P3(Resembles, expected, tolerance, strays, "")
{
    // Checked first, since the loop below uses the same coordinates in both pictures.
    if (arg.width != expected.width || arg.height != expected.height)
        return false;
    // Counts all the pixels that are off, but describes just the first, to keep the message short.
    int different = 0;
    for (int y = 0; y < arg.height; ++y)
        for (int x = 0; x < arg.width; ++x)
            if (PixelDistance(arg.at(x, y), expected.at(x, y)) > tolerance && ++different == 1)
                *result_listener << fmt::format("with {} for {} at ({}, {}); ",
                                                testing::PrintToString(arg.at(x, y)),
                                                testing::PrintToString(expected.at(x, y)), x, y);
    *result_listener << different << " pixels differ";
    // For 8 x 8 pixels and a share of 0.05 the bound is 3.2: three strays pass, a fourth fails.
    // With 0 each pixel must match.
    return different <= strays * static_cast<double>(arg.pixels.size());
}

template <class Predicate>
Patch Find(const Image& image, Predicate wanted)
{
    Patch patch;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!wanted(image.at(x, y)))
                continue;
            // The first hit sets all edges; the zeros of an empty patch would otherwise hold
            // `left` at 0.
            if (patch.count == 0)
                patch = {0, x, y, x, y};
            // Rows are visited downwards, so `top` stays that of the first hit and `bottom` is the
            // current row. Hits at (3, 1) and (2, 4) give left 2, top 1, right 3, bottom 4.
            patch = {patch.count + 1, std::min(patch.left, x), patch.top, std::max(patch.right, x),
                     y};
        }
    }
    return patch;
}

} // namespace

testing::Matcher<Pixel> IsColour(Pixel expected, int tolerance)
{
    return HasColour(expected, tolerance);
}

testing::Matcher<Pixel> IsPixel(Pixel expected, int tolerance)
{
    return HasColourAndAlpha(expected, tolerance);
}

testing::Matcher<const Image&> LooksLike(Image expected, int tolerance, double strays)
{
    return Resembles(std::move(expected), tolerance, strays);
}

Patch FindColour(const Image& image, Pixel colour, int tolerance)
{
    return Find(image, [&](Pixel pixel) { return ColourDistance(pixel, colour) <= tolerance; });
}

Patch FindDrawn(const Image& image, Pixel background, int tolerance)
{
    return Find(image, [&](Pixel pixel) { return ColourDistance(pixel, background) > tolerance; });
}

Image Quadrants(int width, int height)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For an odd size the middle column or row goes to the right or lower part: a width of
            // 5 has two columns on the left and three on the right.
            const bool left = x < width / 2;
            image.at(x, y) = y < height / 2 ? (left ? Red : Green) : (left ? Blue : Yellow);
        }
    }
    return image;
}

void KeepPicture(const Image& image, const std::string& name)
{
    if (const char* folder = std::getenv("LUMBRIX_PICTURES"))
        SaveImage(image, fs::path(folder) / (name + ".png"), ImageFormat::Png);
}

} // namespace test
} // namespace lumbrix
