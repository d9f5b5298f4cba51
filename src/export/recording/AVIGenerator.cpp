/*
 * Wraps an AVI writer and an AVI reader, which work independently but share the file name. To
 * write, set the name, rate and size first, since starting the stream passes them on, then add
 * frames and release the engine to commit the file. To read, open the file and ask for frames one
 * by one.
 */
#include "export/recording/AVIGenerator.h"

#include "platform/log.h"
#include "platform/text.h"

namespace lumbrix {

void AVIGenerator::SetBitmapHeader(int frameWidth, int frameHeight)
{
    // Players expect rows without padding, and codecs whole blocks.
    if (frameWidth % 4 != 0 || frameHeight % 4 != 0) {
        // Thrown before anything is stored, so a refused size such as 510 x 512 leaves the former
        // one in place.
        Log("Avi Error: Stream creation failed. Check Bitmap info.");
        throw FileError(fileName, Translatable("the width and the height must be multiples of 4"));
    }
    width = frameWidth;
    height = frameHeight;
}

bool AVIGenerator::InitEngineForWrite(const CodecChooser& chooseCodec)
{
    Log("Info: Initating AVI class object for writing.");
    std::unique_ptr<AviWriter> opened;
    try {
        opened = std::make_unique<AviWriter>(fileName);
    } catch (const FileError&) {
        Log("Avi Error: AVI Engine failed to initialize. Check filename {}.", fileName.string());
        Log("Avi Error: A disk error occurred while opening the file.");
        throw;
    }

    const std::optional<VideoCodec> codec = chooseCodec(AvailableVideoCodecs());
    if (!codec)
        return false;

    try {
        opened->startStream(*codec, width, height, rate);
    } catch (const FileError&) {
        Log("Error: AVI Compressed Stream creation failed.");
        throw;
    }
    // Kept only once the stream has started; a cancelled choice or an error drops the new writer
    // instead.
    writer = std::move(opened);
    return true;
}

void AVIGenerator::AddFrame(const Image& frame)
{
    writer->add(frame);
}

bool AVIGenerator::InitEngineForRead()
{
    Log("Info: Initating AVI class object for reading.");
    auto opened = std::make_unique<AviReader>(fileName);
    if (!opened->hasStream())
        Log("AVI Error: Failed To Open The AVI Stream.");
    else if (!opened->canDecode())
        Log("AVI Error: Failed To Open The AVI Frame.");
    else
        reader = std::move(opened);
    return reader != nullptr;
}

std::optional<Image> AVIGenerator::GetFrame()
{
    return reader ? reader->next() : std::nullopt;
}

void AVIGenerator::ReleaseEngine()
{
    reader.reset();
    // Moved out first, so that the member is empty even if the commit throws, and a second call
    // commits nothing.
    if (const std::unique_ptr<AviWriter> finished = std::move(writer))
        finished->commit();
}

std::function<std::optional<Image>()> OpenVideo(const fs::path& path)
{
    // A std::function needs a callable that can be copied, which the unique pointers rule out. Its
    // copies share one reader and so one position in the video.
    const auto video = std::make_shared<AVIGenerator>();
    video->fileName = path;
    if (!video->InitEngineForRead())
        return {};
    return [video] { return video->GetFrame(); };
}

} // namespace lumbrix
