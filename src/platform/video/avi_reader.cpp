/*
 * Decodes the first video stream of an AVI file through libav and hands out its frames as RGBA
 * images, starting over at the end. `rewind` opens the file and then the decoder, which needs the
 * stream's parameters. `decode` feeds it packets until a frame comes out, and `next` converts that
 * frame and copies it into an image of its own, since the packet and the frame in `State` are
 * reused.
 */
#include "platform/video/avi_reader.h"

#include "platform/video/libav.h"

namespace lumbrix {

struct AviReader::State {
    void openStream()
    {
        // The prefix and the fixed format keep a file's name or content from choosing another
        // protocol or a play list.
        AVFormatContext* opened = nullptr;
        format.reset();
        // Cleared before opening, so that after a failure `hasStream` is false and `openDecoder`
        // stops early.
        stream = -1;
        if (libav::avformat_open_input(&opened, ("file:" + path.string()).c_str(),
                                       libav::av_find_input_format("avi"), nullptr) < 0)
            return;
        format.reset(opened);
        for (unsigned i = 0; i < format->nb_streams && stream < 0; ++i) {
            if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                stream = static_cast<int>(i);
        }
    }

    void openDecoder()
    {
        decoder.reset();
        if (stream < 0)
            return;
        const AVCodecParameters* const parameters = format->streams[stream]->codecpar;
        const AVCodec* const codec = libav::avcodec_find_decoder(parameters->codec_id);
        decoder = libav::Own(libav::avcodec_alloc_context3(codec));
        // Limits the area of a frame, and is in place before the decoder opens.
        decoder->max_pixels = std::int64_t{MaxImageSide} * MaxImageSide;
        // A codec without a decoder ends here too, since `avcodec_open2` fails when it is given
        // none. `hasStream` then stays true while `canDecode` is false.
        if (libav::avcodec_parameters_to_context(decoder.get(), parameters) < 0 ||
            libav::avcodec_open2(decoder.get(), codec, nullptr) < 0)
            decoder.reset();
    }

    /// Opening again works for files without an index too, where seeking does not.
    void rewind()
    {
        openStream();
        openDecoder();
    }

    /// Fills `frame`; false at the end of the stream. Damaged packets are passed over.
    bool decode()
    {
        if (!decoder)
            return false;
        // Asks for a frame before reading on, because one packet may yield several frames or none
        // yet. Any error, not just a lack of input, leads to the next packet.
        while (libav::avcodec_receive_frame(decoder.get(), frame.get()) < 0) {
            // The packet is reused, so its earlier data must be released before each read.
            libav::av_packet_unref(packet.get());
            if (libav::av_read_frame(format.get(), packet.get()) < 0) {
                // A null packet tells the decoder that no more input comes, so it gives out the
                // frames it still holds back. Later calls fetch the rest in the same way until
                // none is left.
                libav::avcodec_send_packet(decoder.get(), nullptr);
                return libav::avcodec_receive_frame(decoder.get(), frame.get()) >= 0;
            }
            // An empty packet repeats a frame in an AVI, but would tell the decoder to end.
            if (packet->stream_index == stream && packet->size > 0)
                libav::avcodec_send_packet(decoder.get(), packet.get());
        }
        return true;
    }

    fs::path path;
    libav::Handle<AVFormatContext> format;
    int stream = -1;
    libav::Handle<AVCodecContext> decoder;
    libav::Handle<AVPacket> packet = libav::Own(libav::av_packet_alloc());
    libav::Handle<AVFrame> frame = libav::Own(libav::av_frame_alloc());
    libav::Converter converter;
};

AviReader::AviReader(const fs::path& path) : state(std::make_unique<State>())
{
    libav::Silence();
    state->path = path;
    state->rewind();
}

AviReader::~AviReader() = default;

bool AviReader::hasStream() const
{
    return state->stream >= 0;
}

bool AviReader::canDecode() const
{
    return state->decoder != nullptr;
}

std::optional<Image> AviReader::next()
{
    if (!state->decode()) {
        // Reached at the end of the stream, and also when there is no decoder. The single retry
        // keeps a file without a decodable frame from looping forever, so an empty result does not
        // mean that the video has ended.
        state->rewind();
        if (!state->decode())
            return std::nullopt;
    }

    const AVFrame& frame = *state->frame;
    const libav::Handle<AVFrame> rgba = libav::NewFrame(frame.width, frame.height, AV_PIX_FMT_RGBA);
    if (!state->converter.convert(frame, *rgba))
        return std::nullopt;
    Image picture(frame.width, frame.height);
    const int rowBytes = frame.width * static_cast<int>(sizeof(Pixel));
    // libav may pad its rows, while the image's rows are packed. Each side has its own stride, and
    // only `rowBytes` are copied per row: 40 bytes for a width of 10.
    libav::av_image_copy_plane(&picture.pixels.data()->r, rowBytes, rgba->data[0],
                               rgba->linesize[0], rowBytes, frame.height);
    return picture;
}

} // namespace lumbrix
