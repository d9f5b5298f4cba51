/*
 * Turns pictures into file bytes and back by looking up the codec for a format in one table.
 * Loading and saving wrap decoding and encoding with the reading and writing of a file. A
 * decoder's `FormatError` ends here as an empty optional, whereas saving reports a failed encoding
 * by throwing `FileError`.
 */
#include "platform/image_file.h"

#include "platform/byte_reader.h"
#include "platform/image_codecs.h"
#include "platform/output_file.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace lumbrix {
namespace {

struct Codec {
    ImageFormat format;
    std::string_view extension;
    Image (*decode)(ByteView);
    Bytes (*encode)(const Image&);
};

constexpr std::array Codecs{
    Codec{ImageFormat::Bmp, ".bmp", DecodeBmp, EncodeBmp},
    Codec{ImageFormat::Jpeg, ".jpg", DecodeJpeg, EncodeJpeg},
    Codec{ImageFormat::Png, ".png", DecodePng, EncodePng},
    Codec{ImageFormat::Tga, ".tga", DecodeTga, EncodeTga},
};

// The result of the search is used untested, so every `ImageFormat` must have a row in `Codecs`.
const Codec& CodecOf(ImageFormat format)
{
    return *std::ranges::find(Codecs, format, &Codec::format);
}

} // namespace

Image AnnouncedImage(std::int64_t width, std::int64_t height, std::size_t mostPixels)
{
    // The sides are checked before they are multiplied, which keeps the product at 16384 * 16384 =
    // 268435456 at most and never negative.
    if (std::min(width, height) < 1 || std::max(width, height) > MaxImageSide ||
        static_cast<std::size_t>(width * height) > mostPixels)
        throw FormatError("the picture's size is impossible");
    return {static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageFormat> ImageFormatOf(const fs::path& path)
{
    for (const Codec& codec : Codecs)
        if (EndsWithNoCase(path.native(), codec.extension))
            return codec.format;
    return std::nullopt;
}

std::optional<Image> DecodeImage(ByteView bytes, ImageFormat format)
{
    try {
        return CodecOf(format).decode(bytes);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::optional<Image> LoadImage(const fs::path& path, ImageFormat format)
{
    const std::optional<Bytes> bytes = ReadFile(path);
    return bytes ? DecodeImage(*bytes, format) : std::nullopt;
}

std::optional<Bytes> EncodeImage(const Image& image, ImageFormat format)
{
    // The same limit as in `AnnouncedImage`, so no picture is written that could not be loaded
    // again for its size.
    if (image.empty() || std::max(image.width, image.height) > MaxImageSide)
        return std::nullopt;
    Bytes bytes = CodecOf(format).encode(image);
    return bytes.empty() ? std::nullopt : std::optional(std::move(bytes));
}

void SaveImage(const Image& image, const fs::path& path, ImageFormat format)
{
    // Encoding comes before the file is touched, so a picture that fails leaves an existing file
    // as it was.
    const std::optional<Bytes> bytes = EncodeImage(image, format);
    if (!bytes)
        throw FileError(path, Translatable("The picture is empty or too large"));
    WriteFile(path, *bytes);
}

} // namespace lumbrix
