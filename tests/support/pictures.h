#pragma once

// What tests say about pictures. Coordinates run from the top left corner.

#include "platform/image.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>

namespace lumbrix {

void PrintTo(const Pixel& pixel, std::ostream* out);
void PrintTo(const Image& image, std::ostream* out);

namespace test {

inline constexpr Pixel Black{0, 0, 0};
inline constexpr Pixel White{255, 255, 255};
inline constexpr Pixel Red{255, 0, 0};
inline constexpr Pixel Green{0, 255, 0};
inline constexpr Pixel Blue{0, 0, 255};
inline constexpr Pixel Yellow{255, 255, 0};

/// How far a channel may be off: drivers round, filter and blend a little differently.
inline constexpr int ChannelTolerance = 8;

/// Matches a `Pixel` by its red, green and blue.
testing::Matcher<Pixel> IsColour(Pixel expected, int tolerance = ChannelTolerance);
/// Matches a `Pixel` by its alpha too.
testing::Matcher<Pixel> IsPixel(Pixel expected, int tolerance = ChannelTolerance);

/// Matches an `Image` of the same size in which at most the share `strays` of the pixels differ,
/// in colour or alpha.
testing::Matcher<const Image&> LooksLike(Image expected, int tolerance = ChannelTolerance,
                                         double strays = 0.0);

/// Where a colour stands in a picture. The edges are inclusive; all is 0 when it is absent.
struct Patch {
    int count = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return count > 0 ? right - left + 1 : 0; }
    int height() const { return count > 0 ? bottom - top + 1 : 0; }
    double centreX() const { return (left + right + 1) / 2.0; }
    double centreY() const { return (top + bottom + 1) / 2.0; }
};

Patch FindColour(const Image& image, Pixel colour, int tolerance = ChannelTolerance);
/// Everything that is not of the background's colour.
Patch FindDrawn(const Image& image, Pixel background = Black, int tolerance = ChannelTolerance);

/// Red at the top left, green at the top right, blue and yellow below them: any turn or mirroring
/// shows.
Image Quadrants(int width = 8, int height = 8);

/// Saves the picture as <name>.png in the folder that LUMBRIX_PICTURES names, if it is set.
void KeepPicture(const Image& image, const std::string& name);

} // namespace test
} // namespace lumbrix
