/*
 * Ranks formats by a pair that is compared from left to right: first the number of wishes missed,
 * then the gap in each size, in the order of `Sizes`. Both public functions take the smallest; the
 * strict one then refuses it if it misses any wish.
 */
#include "platform/pixel_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace lumbrix {
namespace {

/// The sizes of a mode, the one that weighs most first.
constexpr std::array Sizes{&DisplayMode::aaSamples,   &DisplayMode::colourBits,
                           &DisplayMode::zBuffer,     &DisplayMode::alphaBits,
                           &DisplayMode::stencilBits, &DisplayMode::accumBits};

/// How many of the wishes a mode fails.
int CountFailures(const DisplayMode& mode, const DisplayMode& wanted)
{
    const auto tooSmall = [&](auto size) { return mode.*size < wanted.*size; };
    return static_cast<int>(std::ranges::count_if(Sizes, tooSmall)) + (mode.hwAcc != wanted.hwAcc) +
           (mode.doubleBuffer != wanted.doubleBuffer);
}

auto Distance(const DisplayMode& mode, const DisplayMode& wanted)
{
    // Widened to 64 bits so that the subtraction cannot overflow. With samples and colour bits
    // equal, a wish for a 16-bit depth buffer prefers 24 bits to 32 (8 against 16), whatever the
    // later sizes are.
    std::array<std::int64_t, Sizes.size()> differences{};
    std::ranges::transform(Sizes, differences.begin(), [&](auto size) {
        return std::abs(std::int64_t{mode.*size} - wanted.*size);
    });
    return std::pair(CountFailures(mode, wanted), differences);
}

} // namespace

std::optional<PixelFormat> NearestPixelFormat(std::span<const PixelFormat> formats,
                                              const DisplayMode& wanted)
{
    // `std::ranges::min` needs at least one element; among equals it returns the first.
    if (formats.empty())
        return std::nullopt;
    return std::ranges::min(
        formats, {}, [&](const PixelFormat& format) { return Distance(format.mode, wanted); });
}

std::optional<PixelFormat> ChoosePixelFormat(std::span<const PixelFormat> formats,
                                             const DisplayMode& wanted)
{
    const std::optional<PixelFormat> nearest = NearestPixelFormat(formats, wanted);
    // Failures weigh first, so if the nearest format fails a wish, every other one does too.
    return nearest && CountFailures(nearest->mode, wanted) == 0 ? nearest : std::nullopt;
}

} // namespace lumbrix
