#pragma once

#include <optional>
#include <span>

namespace lumbrix {

/// The values of `DisplayMode::hwAcc`, as Config.ini stores them.
inline constexpr int NoAcceleration = 0x2025;
inline constexpr int GenericAcceleration = 0x2026;
inline constexpr int FullAcceleration = 0x2027;

/// The buffers of a window. The defaults are those of Config.ini.
struct DisplayMode {
    int colourBits = 24;
    int alphaBits = 0;
    int zBuffer = 16;
    int accumBits = 0;
    int stencilBits = 0;
    int aaSamples = 0;
    int hwAcc = FullAcceleration;
    bool sampleBuffer = false;
    bool doubleBuffer = true;

    bool operator==(const DisplayMode&) const = default;
};

/// A mode that the driver offers.
struct PixelFormat {
    /// The driver's number for it (GLX_FBCONFIG_ID); never 0.
    int id = 0;
    DisplayMode mode;
};

/// The leanest format that has at least the bits and samples of `wanted`, and exactly its
/// acceleration and double buffering.
std::optional<PixelFormat> ChoosePixelFormat(std::span<const PixelFormat> formats,
                                             const DisplayMode& wanted);

/// The format that comes closest to `wanted`, even if it offers less.
std::optional<PixelFormat> NearestPixelFormat(std::span<const PixelFormat> formats,
                                              const DisplayMode& wanted);

} // namespace lumbrix
