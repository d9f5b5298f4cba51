#pragma once

#include "platform/files.h"
#include "platform/image.h"

namespace lumbrix {

enum class ImageFormat { Bmp = 1, Jpeg = 3, Png = 4, Tga = 7 };

/// The format that the extension "bmp", "jpg", "png" or "tga" stands for, in any case.
std::optional<ImageFormat> ImageFormatOf(const fs::path& path);

/// Nothing when the bytes are not a whole picture of that format.
std::optional<Image> DecodeImage(ByteView bytes, ImageFormat format);
std::optional<Image> LoadImage(const fs::path& path, ImageFormat format);

/// PNG and TGA keep the alpha, BMP and JPEG (of quality 100) drop it. A TGA is uncompressed, with
/// the bottom row first and the descriptor byte 8. Nothing when the format cannot hold the picture,
/// as with an empty one.
std::optional<Bytes> EncodeImage(const Image& image, ImageFormat format);

/// Throws `FileError`.
void SaveImage(const Image& image, const fs::path& path, ImageFormat format);

} // namespace lumbrix
