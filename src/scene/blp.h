#pragma once

// The game's texture files, read without the GL.

#include "scene/dxt.h"

#include <array>

namespace lumbrix {

enum class BlpType : std::uint32_t { Jpeg = 0, Texels = 1 };
enum class BlpCompression : std::uint8_t { Palette = 1, Dxt = 2 };

inline constexpr std::size_t BlpMaxLevels = 16;
/// With an alpha depth of 8, this alpha type selects DXT5.
inline constexpr std::uint8_t BlpInterpolatedAlpha = 7;

struct BlpHeader {
    std::array<char, 4> signature;
    BlpType type;
    BlpCompression compression;
    /// Bits per texel.
    std::uint8_t alphaDepth;
    std::uint8_t alphaType;
    std::uint8_t hasMipmaps;
    std::uint32_t width;
    std::uint32_t height;
    /// A 0 in either ends the list of levels.
    std::array<std::uint32_t, BlpMaxLevels> levelOffsets;
    std::array<std::uint32_t, BlpMaxLevels> levelSizes;
};
static_assert(sizeof(BlpHeader) == 148);

struct BlpColour {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t unused;
};

/// Follows the header of a palettised file.
using BlpPalette = std::array<BlpColour, 256>;
static_assert(sizeof(BlpPalette) == 1024);

struct BlpLevel {
    int width = 0;
    int height = 0;
    ByteView data;
};

/// A checked BLP file. It points into the bytes that it was read from.
class BlpFile {
public:
    /// Throws `FormatError` when a file of a known kind has no usable first level.
    explicit BlpFile(ByteView bytes);
    BlpFile(const BlpFile&) = delete;
    BlpFile& operator=(const BlpFile&) = delete;

    const BlpHeader& header() const { return head; }
    bool isJpeg() const { return head.type == BlpType::Jpeg; }
    bool isPalettised() const { return holdsTexels(BlpCompression::Palette); }
    bool isDxt() const { return holdsTexels(BlpCompression::Dxt); }
    DxtFormat dxtFormat() const;

    /// The largest first; none in a file of an unknown kind. Each has all the bytes it needs.
    const std::vector<BlpLevel>& levels() const { return mipmaps; }

    /// Makes `image` the level's picture, in the memory that it has. Throws `FormatError` for a
    /// JPEG stream that is damaged.
    void decode(const BlpLevel& level, Image& image) const;

private:
    bool holdsTexels(BlpCompression compression) const
    {
        return head.type == BlpType::Texels && head.compression == compression;
    }
    std::size_t levelSize(int width, int height) const;
    void readLevels(ByteView bytes);
    void decodePalettised(ByteView data, Image& image) const;

    BlpHeader head;
    BlpPalette palette{};
    std::vector<BlpLevel> mipmaps;
    /// Copies of the levels that were cut short, filled up with zeros.
    std::vector<Bytes> completedLevels;
};

} // namespace lumbrix
