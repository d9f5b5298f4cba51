#include "scene/blp.h"

#include "platform/byte_reader.h"
#include "platform/image_codecs.h"

#include <algorithm>

namespace lumbrix {
namespace {

/// As much of a level as the file holds.
ByteView StoredLevel(const BlpHeader& header, std::size_t level, ByteView file)
{
    const std::size_t offset = header.levelOffsets[level];
    if (offset == 0 || offset >= file.size())
        return {};
    return ByteReader(file).bytesAt(
        offset, std::min<std::size_t>(header.levelSizes[level], file.size() - offset));
}

bool HasAlphaPlane(unsigned depth)
{
    return depth == 1 || depth == 4 || depth == 8;
}

} // namespace

BlpFile::BlpFile(ByteView bytes) : head(ByteReader(bytes).at<BlpHeader>(0))
{
    if (isJpeg()) {
        // The stream has a size of its own, and only the first level is used.
        mipmaps.push_back({.data = StoredLevel(head, 0, bytes)});
    } else if (isPalettised() || isDxt()) {
        if (isPalettised())
            palette = ByteReader(bytes).at<BlpPalette>(sizeof head);
        readLevels(bytes);
    }
}

DxtFormat BlpFile::dxtFormat() const
{
    if (head.alphaDepth == 8 && head.alphaType == BlpInterpolatedAlpha)
        return DxtFormat::Dxt5;
    return head.alphaDepth == 8 || head.alphaDepth == 4 ? DxtFormat::Dxt3 : DxtFormat::Dxt1;
}

std::size_t BlpFile::levelSize(int width, int height) const
{
    if (isDxt())
        return DxtSize(dxtFormat(), width, height);
    const std::size_t texels = static_cast<std::size_t>(width) * height;
    return texels + (HasAlphaPlane(head.alphaDepth) ? (texels * head.alphaDepth + 7) / 8 : 0);
}

void BlpFile::readLevels(ByteView bytes)
{
    if (std::min(head.width, head.height) == 0 || std::max(head.width, head.height) > MaxImageSide)
        throw FormatError("its size is impossible");

    const std::size_t listed = head.hasMipmaps ? BlpMaxLevels : 1;
    for (std::size_t i = 0; i < listed; ++i) {
        BlpLevel level{static_cast<int>(std::max(head.width >> i, 1u)),
                       static_cast<int>(std::max(head.height >> i, 1u)),
                       StoredLevel(head, i, bytes)};
        // A level that is mostly there is still worth showing, and asks for no more memory than
        // its file justifies.
        const std::size_t size = levelSize(level.width, level.height);
        if (level.data.size() * 2 < size)
            break;
        if (level.data.size() < size) {
            completedLevels.emplace_back(level.data.begin(), level.data.end()).resize(size);
            level.data = completedLevels.back();
        }
        level.data = level.data.first(size);
        mipmaps.push_back(level);
    }
    if (mipmaps.empty())
        throw FormatError("its first level is missing");
}

void BlpFile::decode(const BlpLevel& level, Image& image) const
{
    if (isJpeg()) {
        // Unlike the other kinds, the stream begins with the texture's bottom row.
        image = Flipped(DecodeJpeg(level.data));
        return;
    }
    image.width = level.width;
    image.height = level.height;
    image.pixels.resize(static_cast<std::size_t>(level.width) * level.height);
    if (isDxt())
        DecompressDxt(image, level.data, dxtFormat());
    else
        decodePalettised(level.data, image);
}

void BlpFile::decodePalettised(ByteView data, Image& image) const
{
    const unsigned depth = head.alphaDepth;
    const std::uint8_t plainAlpha = depth == 0 ? 255 : 0;
    const std::size_t texels = image.pixels.size();
    for (std::size_t i = 0; i < texels; ++i) {
        const BlpColour colour = palette[data[i]];
        image.pixels[i] = {colour.red, colour.green, colour.blue, plainAlpha};
    }
    if (!HasAlphaPlane(depth))
        return;

    // The bits run on from row to row, the first texel in the lowest bits of a byte.
    const ByteView plane = data.subspan(texels);
    const unsigned opaque = (1u << depth) - 1;
    const unsigned scale = 255 / opaque;
    for (std::size_t i = 0, bit = 0; i < texels; ++i, bit += depth)
        image.pixels[i].a = static_cast<std::uint8_t>((plane[bit / 8] >> bit % 8 & opaque) * scale);
}

} // namespace lumbrix
