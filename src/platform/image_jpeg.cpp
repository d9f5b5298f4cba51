#include "platform/byte_reader.h"
#include "platform/image_codecs.h"
#include "platform/scope_exit.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// These rely on <cstdio>, and the second on the first.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace lumbrix {
namespace {

constexpr int Quality = 100;
/// A block of 8 x 8 pixels takes at least a bit.
constexpr std::size_t MostPixelsPerByte = 64 * 8;

/// The library reports an error by a call that must not return, so it jumps back into `attempt`.
class ErrorTrap : public jpeg_error_mgr {
public:
    ErrorTrap()
    {
        jpeg_std_error(this);
        error_exit = Jump;
        emit_message = [](j_common_ptr codec, int) {
            // To the library, a file that is cut short is only worth a warning.
            if (codec->err->msg_code == JWRN_JPEG_EOF)
                Jump(codec);
        };
    }

    /// The jump runs no destructors, so `calls` must create nothing that has one.
    template <class Calls>
    bool attempt(Calls calls)
    {
        if (setjmp(landing) != 0)
            return false;
        calls();
        return true;
    }

private:
    [[noreturn]] static void Jump(j_common_ptr codec)
    {
        std::longjmp(static_cast<ErrorTrap*>(codec->err)->landing, 1);
    }

    std::jmp_buf landing{};
};

/// Four-channel files hold cyan, magenta, yellow and black, each inverted.
void ConvertInks(Image& image)
{
    for (Pixel& pixel : image.pixels) {
        const auto shade = [&](int ink) { return static_cast<std::uint8_t>(ink * pixel.a / 255); };
        pixel = {shade(pixel.r), shade(pixel.g), shade(pixel.b)};
    }
}

} // namespace

Image DecodeJpeg(ByteView bytes)
{
    ErrorTrap trap;
    jpeg_decompress_struct jpeg{.err = &trap};
    const ScopeExit release([&jpeg] { jpeg_destroy_decompress(&jpeg); });
    const auto readHeader = [&] {
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, bytes.data(), bytes.size());
        jpeg_read_header(&jpeg, TRUE);
    };
    if (!trap.attempt(readHeader))
        throw FormatError("not a JPEG picture");

    Image image =
        AnnouncedImage(jpeg.image_width, jpeg.image_height, bytes.size() * MostPixelsPerByte);
    const bool inks = jpeg.out_color_space == JCS_CMYK;
    if (!inks)
        jpeg.out_color_space = JCS_EXT_RGBA;
    const auto readRows = [&] {
        jpeg_start_decompress(&jpeg);
        for (int y = 0; y < image.height; ++y) {
            JSAMPROW row = &image.at(0, y).r;
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
    };
    if (!trap.attempt(readRows))
        throw FormatError("the JPEG picture is damaged");
    if (inks)
        ConvertInks(image);
    return image;
}

Bytes EncodeJpeg(const Image& image)
{
    ErrorTrap trap;
    jpeg_compress_struct jpeg{.err = &trap};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const ScopeExit release([&] {
        jpeg_destroy_compress(&jpeg);
        std::free(buffer);
    });
    const auto write = [&] {
        jpeg_create_compress(&jpeg);
        jpeg_mem_dest(&jpeg, &buffer, &size);
        jpeg.image_width = image.width;
        jpeg.image_height = image.height;
        jpeg.input_components = sizeof(Pixel);
        jpeg.in_color_space = JCS_EXT_RGBA;
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, Quality, TRUE);
        // Colour at full resolution, or thin coloured edges would bleed.
        jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
        jpeg_start_compress(&jpeg, TRUE);
        for (int y = 0; y < image.height; ++y) {
            auto* row = const_cast<JSAMPLE*>(&image.at(0, y).r);
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
    };
    if (trap.attempt(write))
        return {buffer, buffer + size};
    // Only this call tells where the buffer lies once the library has enlarged it.
    if (jpeg.dest)
        jpeg.dest->term_destination(&jpeg);
    return {};
}

} // namespace lumbrix
