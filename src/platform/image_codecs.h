#pragma once

// The codecs behind image_file.h. A decoder throws `FormatError`; an encoder takes a picture that
// is not empty and gives no bytes when it fails.

#include "platform/bytes.h"
#include "platform/image.h"

namespace lumbrix {

Image DecodeBmp(ByteView bytes);
Image DecodeJpeg(ByteView bytes);
Image DecodePng(ByteView bytes);
Image DecodeTga(ByteView bytes);

Bytes EncodeBmp(const Image& image);
Bytes EncodeJpeg(const Image& image);
Bytes EncodePng(const Image& image);
Bytes EncodeTga(const Image& image);

/// Room for the picture that a header announces. Throws when it is empty, larger than
/// `MaxImageSide` or has more pixels than `mostPixels`, the most that its file could hold.
Image AnnouncedImage(std::int64_t width, std::int64_t height, std::size_t mostPixels);

} // namespace lumbrix
