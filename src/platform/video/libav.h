#pragma once

// FFmpeg's libraries, with owning handles. For this folder only.

#include "platform/video/libav_imports.h"

#include <memory>
#include <new>

namespace lumbrix::libav {

struct Free {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

    void operator()(AVFormatContext* format) const
    {
        if (format->iformat)
            avformat_close_input(&format);
        else
            avformat_free_context(format);
    }

    void operator()(AVIOContext* io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

template <class T>
using Handle = std::unique_ptr<T, Free>;

/// Takes over what an allocating function returned.
template <class T>
Handle<T> Own(T* allocated)
{
    if (!allocated)
        throw std::bad_alloc();
    return Handle<T>(allocated);
}

/// Failures reach the log in our own words; the libraries would print theirs to the terminal.
inline void Silence()
{
    av_log_set_level(AV_LOG_QUIET);
}

/// Turns frames of one size from one pixel format into another.
class Converter {
public:
    /// False when there is no way between the two formats.
    bool convert(const AVFrame& from, AVFrame& to)
    {
        scaler.reset(sws_getCachedContext(
            scaler.release(), from.width, from.height, static_cast<AVPixelFormat>(from.format),
            to.width, to.height, static_cast<AVPixelFormat>(to.format),
            SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
        return scaler && sws_scale(scaler.get(), from.data, from.linesize, 0, from.height, to.data,
                                   to.linesize) > 0;
    }

private:
    Handle<SwsContext> scaler;
};

/// A frame with rows that are padded as the converter and the codecs want them.
inline Handle<AVFrame> NewFrame(int width, int height, AVPixelFormat format)
{
    Handle<AVFrame> frame = Own(av_frame_alloc());
    frame->width = width;
    frame->height = height;
    frame->format = format;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::bad_alloc();
    return frame;
}

} // namespace lumbrix::libav
