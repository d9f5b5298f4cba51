/*
 * Feeds frames to giflib, whose output arrives through Write in `pending` and goes on to the file
 * after each frame. The first add makes the palette and the header from its frame, and later
 * frames are mapped to that palette. The library's handle keeps the address of `pending`, so the
 * writer must stay where it was built.
 */
#include "platform/gif_writer.h"

#include "platform/text.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <utility>

namespace lumbrix {
namespace {

constexpr int BitsPerIndex = 8;

/// The application extension that every viewer knows for looping; a count of 0 is endless.
constexpr std::string_view LoopApplication = "NETSCAPE2.0";
constexpr std::array<std::uint8_t, 3> LoopForEver = {1, 0, 0};

} // namespace

GifWriter::GifWriter(fs::path path, GifOptions gifOptions)
    : target(std::move(path)), options(std::move(gifOptions)), file(target),
      gif(EGifOpen(&pending, Write, nullptr))
{
    if (!gif)
        throw std::bad_alloc();
}

void GifWriter::add(const Image& frame)
{
    if (!mapper)
        writeHeader(frame);

    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, options.delay, NO_TRANSPARENT_COLOR};
    std::optional<Pixel> transparent;
    if (options.transparency) {
        transparent = frame.at(0, frame.height - 1);
        // Clears this frame before the next is drawn; otherwise the old picture would show through
        // the next one's transparent pixels.
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.TransparentColor = mapper->indexOf(*transparent);
    }
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    // The extension applies to the image that follows it, so it goes before the image descriptor.
    check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, extension.size(), extension.data()));

    Bytes indices =
        options.errorDiffusion ? mapper->diffuse(frame, transparent) : mapper->reduce(frame);
    check(EGifPutImageDesc(gif.get(), 0, 0, frame.width, frame.height, false, nullptr));
    // The whole picture goes in as a single line, one byte per pixel.
    check(EGifPutLine(gif.get(), indices.data(), static_cast<int>(indices.size())));
    file.write(std::exchange(pending, {}));
}

void GifWriter::commit()
{
    // Closing the handle adds the GIF's trailer to `pending`, so it must come before the last
    // write.
    gif.reset();
    file.write(pending);
    file.commit();
}

void GifWriter::writeHeader(const Image& first)
{
    mapper.emplace(OctreePalette(first));
    // Entries that the palette does not fill stay black.
    std::array<GifColorType, PaletteSize> colours{};
    std::transform(mapper->colours().begin(), mapper->colours().end(), colours.begin(),
                   [](Pixel colour) {
                       return GifColorType{colour.r, colour.g, colour.b};
                   });
    const ColorMapObject table{PaletteSize, BitsPerIndex, false, colours.data()};

    // Extensions need GIF89, and the version goes out with the screen descriptor, so it is set
    // before that.
    EGifSetGifVersion(gif.get(), true);
    check(EGifPutScreenDesc(gif.get(), first.width, first.height, BitsPerIndex, 0, &table));
    check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif.get(), LoopApplication.size(), LoopApplication.data()));
    check(EGifPutExtensionBlock(gif.get(), LoopForEver.size(), LoopForEver.data()));
    check(EGifPutExtensionTrailer(gif.get()));
    check(EGifPutComment(gif.get(), options.comment.c_str()));
}

void GifWriter::check(int result) const
{
    if (result == GIF_OK)
        return;
    // The library gives null for a code it does not know, hence the text of our own below.
    const char* const reason = GifErrorString(gif->Error);
    throw FileError(target, reason ? reason : Translatable("Unknown GIF error"));
}

int GifWriter::Write(GifFileType* handle, const std::uint8_t* bytes, int count)
{
    Bytes& buffer = *static_cast<Bytes*>(handle->UserData);
    buffer.insert(buffer.end(), bytes, bytes + count);
    return count;
}

void GifWriter::Closer::operator()(GifFileType* handle) const
{
    EGifCloseFile(handle, nullptr);
}

} // namespace lumbrix
