/*
 * Encodes pictures with FFmpeg and muxes them into an AVI. The constructor ties an AVI muxer to an
 * `OutputFile`, `startStream` opens the encoder and writes the header, `add` sends one picture
 * through, and `commit` finishes the file; they must run in that order. A picture goes from packed
 * RGBA to the codec's pixel format, then through the encoder to the muxer, whose bytes come back
 * to us through `State::Write` and `State::Seek`. A file failure in those callbacks is kept in
 * `State` until `check` rethrows it.
 */
#include "platform/video/avi_writer.h"

#include "platform/text.h"
#include "platform/video/libav.h"

#include <array>
#include <exception>

namespace lumbrix {
namespace {

// What one codec needs: its entry for the user, FFmpeg's id for the encoder, and the pixel format
// that `add` converts each picture to.
struct CodecSetup {
    VideoCodecChoice choice;
    AVCodecID id;
    AVPixelFormat pixels;
};

/// In the order of `VideoCodec`.
constexpr std::array<CodecSetup, 4> Codecs = {{
    {{VideoCodec::Uncompressed, Translatable("Full Frames (Uncompressed)")},
     AV_CODEC_ID_RAWVIDEO,
     AV_PIX_FMT_BGR24},
    {{VideoCodec::MotionJpeg, Translatable("Motion JPEG")}, AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P},
    {{VideoCodec::Mpeg4, Translatable("MPEG-4")}, AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P},
    {{VideoCodec::Lossless, Translatable("FFV1 (Lossless)")}, AV_CODEC_ID_FFV1, AV_PIX_FMT_0RGB32},
}};

/// On the lossy codecs' scale from 1 (best) to 31.
constexpr int Quantiser = 2;

// 65536 bytes gather here before FFmpeg calls `State::Write`, so a file error can surface some
// calls after the one that caused it.
constexpr int IoBufferSize = 1 << 16;

} // namespace

// Members are destroyed from the last to the first, so the muxer goes before `io`, and `io` before
// the `file` that its callbacks write to.
struct AviWriter::State {
    explicit State(const fs::path& path) : target(path), file(path) {}

    /// Exceptions must not fly through the library, so a failure waits for `check`.
    template <class Action>
    std::int64_t guarded(std::int64_t success, Action action)
    {
        try {
            action();
            return success;
        } catch (const FileError&) {
            // Keeps the exception with its path and reason; the library only gets to see an I/O
            // error code.
            failure = std::current_exception();
            return AVERROR(EIO);
        }
    }

    static int Write(void* self, std::uint8_t* bytes, int count)
    {
        auto& state = *static_cast<State*>(self);
        return static_cast<int>(state.guarded(count, [&] {
            state.file.write({bytes, bytes + count});
        }));
    }

    static std::int64_t Seek(void* self, std::int64_t offset, int whence)
    {
        auto& state = *static_cast<State*>(self);
        // FFmpeg also asks for the file's size through this callback, with `AVSEEK_SIZE`. That is
        // refused; only absolute offsets are served.
        if (whence != SEEK_SET)
            return AVERROR(ENOSYS);
        return state.guarded(offset, [&] { state.file.seek(offset); });
    }

    void check(int result) const
    {
        // This comes before `result`, since the kept exception says more than an error code, and
        // since a call can succeed although an earlier buffered write failed. It is never cleared,
        // so each later check throws it again.
        if (failure)
            std::rethrow_exception(failure);
        if (result < 0) {
            std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
            libav::av_strerror(result, reason.data(), reason.size());
            throw FileError(target, reason.data());
        }
    }

    /// With no frame, drains the encoder.
    void encode(const AVFrame* frame)
    {
        check(libav::avcodec_send_frame(encoder.get(), frame));
        // One frame may yield no packet or several. EAGAIN means that the encoder wants another
        // frame, and EOF that it is drained.
        for (;;) {
            const int result = libav::avcodec_receive_packet(encoder.get(), packet.get());
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return;
            check(result);
            // The encoder counts in units of 1/rate, but the muxer may have chosen another unit
            // when it wrote the header. With 1/25 and 1/50, time stamp 3 becomes 6.
            libav::av_packet_rescale_ts(packet.get(), encoder->time_base,
                                        format->streams[0]->time_base);
            check(libav::av_write_frame(format.get(), packet.get()));
        }
    }

    fs::path target;
    OutputFile file;
    std::exception_ptr failure;
    libav::Handle<AVIOContext> io;
    libav::Handle<AVFormatContext> format;
    libav::Handle<AVCodecContext> encoder;
    // One packet serves each round, because `avcodec_receive_packet` drops the old contents first.
    libav::Handle<AVPacket> packet = libav::Own(libav::av_packet_alloc());
    libav::Handle<AVFrame> rgba;
    libav::Handle<AVFrame> converted;
    libav::Converter converter;
    std::int64_t frameCount = 0;
};

std::vector<VideoCodecChoice> AvailableVideoCodecs()
{
    std::vector<VideoCodecChoice> choices;
    for (const CodecSetup& setup : Codecs) {
        if (libav::avcodec_find_encoder(setup.id))
            choices.push_back(setup.choice);
    }
    return choices;
}

AviWriter::AviWriter(const fs::path& path) : state(std::make_unique<State>(path))
{
    libav::Silence();
    AVFormatContext* format = nullptr;
    state->check(libav::avformat_alloc_output_context2(&format, nullptr, "avi", nullptr));
    state->format = libav::Own(format);
    // The buffer must come from `av_malloc`, as FFmpeg may replace it; `Free` therefore releases
    // `io->buffer` and not the pointer given here.
    state->io = libav::Own(libav::avio_alloc_context(
        static_cast<std::uint8_t*>(libav::av_malloc(IoBufferSize)), IoBufferSize, 1, state.get(),
        nullptr, State::Write, State::Seek));
    format->pb = state->io.get();
}

AviWriter::~AviWriter() = default;

void AviWriter::startStream(VideoCodec codec, int width, int height, int rate)
{
    // The enumerator is the index into the table; a value beyond it throws `std::out_of_range`.
    const CodecSetup& setup = Codecs.at(static_cast<std::size_t>(codec));
    const AVCodec* const implementation = libav::avcodec_find_encoder(setup.id);
    if (!implementation)
        state->check(AVERROR_ENCODER_NOT_FOUND);

    state->encoder = libav::Own(libav::avcodec_alloc_context3(implementation));
    AVCodecContext& encoder = *state->encoder;
    encoder.width = width;
    encoder.height = height;
    encoder.pix_fmt = setup.pixels;
    encoder.time_base = {1, rate};
    // A group of one picture makes each frame a key frame.
    encoder.gop_size = 1;
    encoder.flags |= AV_CODEC_FLAG_QSCALE;
    // Fixed quality instead of a bit rate: 2 * 118 = 236 in FFmpeg's lambda units.
    encoder.global_quality = Quantiser * FF_QP2LAMBDA;
    state->check(libav::avcodec_open2(&encoder, implementation, nullptr));

    AVStream* const stream = libav::avformat_new_stream(state->format.get(), nullptr);
    if (!stream)
        throw std::bad_alloc();
    stream->time_base = encoder.time_base;
    // Must follow `avcodec_open2`, which fills in what the header needs of the codec.
    state->check(libav::avcodec_parameters_from_context(stream->codecpar, &encoder));
    // The muxer picks the tag that players know; for plain frames that is none.
    stream->codecpar->codec_tag = 0;
    state->check(libav::avformat_write_header(state->format.get(), nullptr));

    state->rgba = libav::NewFrame(width, height, AV_PIX_FMT_RGBA);
    state->converted = libav::NewFrame(width, height, setup.pixels);
}

void AviWriter::add(const Image& picture)
{
    AVFrame& rgba = *state->rgba;
    const int rowBytes = rgba.width * static_cast<int>(sizeof(Pixel));
    // Our rows are packed, while the frame's may be padded: at a width of 639 a row has 2556
    // bytes, but `linesize` can be larger.
    libav::av_image_copy_plane(rgba.data[0], rgba.linesize[0], &picture.pixels.data()->r, rowBytes,
                               rowBytes, rgba.height);

    AVFrame& frame = *state->converted;
    // The encoder may still hold the previous frame's buffer; in that case this gives the frame a
    // new one.
    state->check(libav::av_frame_make_writable(&frame));
    if (!state->converter.convert(rgba, frame))
        state->check(AVERROR(EINVAL));
    // Counts in units of 1/rate: at 25 frames per second, frame 50 is shown after 2 seconds.
    frame.pts = state->frameCount++;
    frame.quality = state->encoder->global_quality;
    state->encode(&frame);
}

void AviWriter::commit()
{
    // The encoder has to be drained first, as no packet may follow the trailer. The file is
    // committed last, once the trailer has gone through without a failure.
    state->encode(nullptr);
    state->check(libav::av_write_trailer(state->format.get()));
    state->file.commit();
}

} // namespace lumbrix
