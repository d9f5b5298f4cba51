// stb guesses a file's format and takes missing bytes for pixels, so the headers are checked here
// before it sees them.

#include "platform/byte_reader.h"
#include "platform/image_codecs.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace lumbrix {
namespace {

#pragma pack(push, 1)
// The first 30 bytes of a BMP file, as far as the checks need them. Without the packing, two bytes
// of padding would follow `signature` and shift every later field.
struct BmpHeader {
    std::uint16_t signature;
    std::uint32_t fileSize;
    std::uint32_t reserved;
    std::uint32_t pixelOffset;
    std::uint32_t infoSize;
    std::int32_t width;
    /// Negative when the top row comes first.
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
};
static_assert(sizeof(BmpHeader) == 30);

// The whole fixed header of a TGA file. Packing matters here too, as `paletteStart` lies at the
// odd offset 3.
struct TgaHeader {
    std::uint8_t idLength;
    std::uint8_t hasPalette;
    std::uint8_t type;
    std::uint16_t paletteStart;
    std::uint16_t paletteLength;
    std::uint8_t paletteBits;
    std::uint16_t left;
    std::uint16_t bottom;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t bitsPerPixel;
    std::uint8_t descriptor;
};
static_assert(sizeof(TgaHeader) == 18);
#pragma pack(pop)

// The bytes "BM" read as a little-endian number: 0x42 | 0x4D00 = 0x4D42.
constexpr std::uint16_t BmpSignature = 'B' | 'M' << 8;
// Set in the types 9, 10 and 11, which are the run-length forms of 1, 2 and 3.
constexpr std::uint8_t TgaRunLengthFlag = 8;
/// A run of 128 pixels takes at least two bytes.
constexpr std::size_t TgaMostPixelsPerByte = 64;

// Rounds up to whole bytes: 15 bits take 2 and 24 take 3.
std::size_t BytesFor(std::size_t bits)
{
    return (bits + 7) / 8;
}

// Expects `image` to have the size that the header announced. stb reads the header for itself, so
// its size is compared before the copy, which would otherwise run past one of the two buffers. The
// last argument makes stb deliver four channels whatever the file holds.
Image DecodeInto(Image image, ByteView bytes)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, sizeof(Pixel)),
        stbi_image_free);
    if (!pixels || width != image.width || height != image.height)
        throw FormatError("the picture is damaged");
    std::memcpy(static_cast<void*>(image.pixels.data()), pixels.get(),
                image.pixels.size() * sizeof(Pixel));
    return image;
}

// stb hands over the file in pieces, so each call adds to the end of the `Bytes` that `file`
// points to.
void Append(void* file, void* data, int size)
{
    Bytes& bytes = *static_cast<Bytes*>(file);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

} // namespace

Image DecodeBmp(ByteView bytes)
{
    const ByteReader reader(bytes);
    const auto header = reader.at<BmpHeader>(0);
    if (header.signature != BmpSignature)
        throw FormatError("not a BMP picture");

    // A pixel takes at least one bit, hence eight per byte. The height is widened before `abs`,
    // because the lowest 32-bit value has no positive counterpart in 32 bits.
    Image image =
        AnnouncedImage(header.width, std::abs(std::int64_t{header.height}), bytes.size() * 8);
    // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 15 bytes and take
    // 16. The product fits an int, as the width is at most 16384 by now and the depth has 16 bits.
    const std::size_t paddedRow = (BytesFor(image.width * header.bitsPerPixel) + 3) / 4 * 4;
    if (!reader.holds(header.pixelOffset, paddedRow * image.height))
        throw FormatError("the BMP picture is cut short");
    return DecodeInto(std::move(image), bytes);
}

Image DecodeTga(ByteView bytes)
{
    const ByteReader reader(bytes);
    const auto header = reader.at<TgaHeader>(0);
    // The format has no signature, but those of the others all fail this test.
    if (header.hasPalette > 1)
        throw FormatError("not a TGA picture");

    Image image = AnnouncedImage(header.width, header.height, bytes.size() * TgaMostPixelsPerByte);
    // The pixels follow the header, the id and the palette. With no id and 256 palette entries of
    // 24 bits they start at 18 + 0 + 1 * 256 * 3 = 786. Without a palette the factor 0 removes the
    // last term.
    const std::size_t pixelOffset =
        sizeof header + header.idLength +
        header.hasPalette * header.paletteLength * BytesFor(header.paletteBits);
    // The length of run-length data cannot be told from the header, so only plain pixels are
    // measured: 100 x 50 at 24 bits need 15000 bytes.
    if (!(header.type & TgaRunLengthFlag) &&
        !reader.holds(pixelOffset, image.pixels.size() * BytesFor(header.bitsPerPixel)))
        throw FormatError("the TGA picture is cut short");
    return DecodeInto(std::move(image), bytes);
}

Bytes EncodeBmp(const Image& image)
{
    // Programs disagree on the fourth byte of a BMP pixel, so there is none.
    Bytes colours;
    // `STBI_rgb` is 3, the number of bytes added for each pixel.
    colours.reserve(image.pixels.size() * STBI_rgb);
    for (const Pixel& pixel : image.pixels)
        colours.insert(colours.end(), {pixel.r, pixel.g, pixel.b});

    Bytes file;
    stbi_write_bmp_to_func(Append, &file, image.width, image.height, STBI_rgb, colours.data());
    return file;
}

Bytes EncodeTga(const Image& image)
{
    Bytes file;
    // A global switch of stb, which compresses unless it is cleared.
    stbi_write_tga_with_rle = 0;
    stbi_write_tga_to_func(Append, &file, image.width, image.height, STBI_rgb_alpha,
                           image.pixels.data());
    return file;
}

} // namespace lumbrix
