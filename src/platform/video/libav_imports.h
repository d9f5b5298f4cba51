/*
 * Gives FFmpeg's functions under their own names inside `lumbrix::libav`, without linking to the
 * libraries. Each name is a constant `Import` object that knows the function's type and symbol;
 * calling it looks the symbol up with `FindFunction` and passes the arguments on. The headers
 * serve for types and constants only, so an unqualified call in this namespace reaches the object
 * and not the C function.
 */
#pragma once

// The functions of FFmpeg's libraries that we call. The libraries bring some eighty others with
// them, so they are loaded when the first video is opened and not with the program.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace lumbrix::libav {

/// Throws `std::runtime_error` when the libraries are not installed.
void* FindFunction(const char* name);

// Left undefined, so that anything but a plain function type fails to compile. Functions with C
// variable arguments do not match the specialisation below either.
template <class Signature>
struct Import;

// Splits a function type into result and parameters, so that a call converts its arguments just as
// a direct call to the C function would.
template <class Result, class... Parameters>
struct Import<Result(Parameters...)> {
    Result operator()(Parameters... arguments) const
    {
        // The symbol is looked up at each call and not kept. The first call also loads the
        // libraries, and any call throws when the symbol is not found. The cast is unchecked: the
        // signature must be that of the real function.
        return reinterpret_cast<Result (*)(Parameters...)>(FindFunction(name))(arguments...);
    }

    // The exported C symbol, exactly as spelled in the library; a typing error shows only when the
    // function is called.
    const char* name;
};

// clang-format off
inline constexpr Import<decltype(::av_find_input_format)> av_find_input_format{"av_find_input_format"};
// `decltype` does not evaluate its operand, so naming the C function here leaves no reference for
// the linker to resolve.
inline constexpr Import<decltype(::av_frame_alloc)> av_frame_alloc{"av_frame_alloc"};
inline constexpr Import<decltype(::av_frame_free)> av_frame_free{"av_frame_free"};
inline constexpr Import<decltype(::av_frame_get_buffer)> av_frame_get_buffer{"av_frame_get_buffer"};
inline constexpr Import<decltype(::av_frame_make_writable)> av_frame_make_writable{"av_frame_make_writable"};
// Wants the address of a pointer, frees what that points to and nulls it. The parameter is a plain
// `void*`, so the compiler would accept the pointer itself too.
inline constexpr Import<decltype(::av_freep)> av_freep{"av_freep"};
inline constexpr Import<decltype(::av_image_copy_plane)> av_image_copy_plane{"av_image_copy_plane"};
inline constexpr Import<decltype(::av_log_set_level)> av_log_set_level{"av_log_set_level"};
// The signature is written out, so nothing compares it with FFmpeg's header; the same goes for
// `avformat_write_header`.
inline constexpr Import<void*(size_t)> av_malloc{"av_malloc"};
inline constexpr Import<decltype(::av_packet_alloc)> av_packet_alloc{"av_packet_alloc"};
inline constexpr Import<decltype(::av_packet_free)> av_packet_free{"av_packet_free"};
inline constexpr Import<decltype(::av_packet_rescale_ts)> av_packet_rescale_ts{"av_packet_rescale_ts"};
inline constexpr Import<decltype(::av_packet_unref)> av_packet_unref{"av_packet_unref"};
inline constexpr Import<decltype(::av_read_frame)> av_read_frame{"av_read_frame"};
inline constexpr Import<decltype(::av_strerror)> av_strerror{"av_strerror"};
inline constexpr Import<decltype(::av_write_frame)> av_write_frame{"av_write_frame"};
inline constexpr Import<decltype(::av_write_trailer)> av_write_trailer{"av_write_trailer"};
inline constexpr Import<decltype(::avcodec_alloc_context3)> avcodec_alloc_context3{"avcodec_alloc_context3"};
inline constexpr Import<decltype(::avcodec_find_decoder)> avcodec_find_decoder{"avcodec_find_decoder"};
inline constexpr Import<decltype(::avcodec_find_encoder)> avcodec_find_encoder{"avcodec_find_encoder"};
inline constexpr Import<decltype(::avcodec_free_context)> avcodec_free_context{"avcodec_free_context"};
inline constexpr Import<decltype(::avcodec_open2)> avcodec_open2{"avcodec_open2"};
inline constexpr Import<decltype(::avcodec_parameters_from_context)> avcodec_parameters_from_context{"avcodec_parameters_from_context"};
inline constexpr Import<decltype(::avcodec_parameters_to_context)> avcodec_parameters_to_context{"avcodec_parameters_to_context"};
inline constexpr Import<decltype(::avcodec_receive_frame)> avcodec_receive_frame{"avcodec_receive_frame"};
inline constexpr Import<decltype(::avcodec_receive_packet)> avcodec_receive_packet{"avcodec_receive_packet"};
inline constexpr Import<decltype(::avcodec_send_frame)> avcodec_send_frame{"avcodec_send_frame"};
inline constexpr Import<decltype(::avcodec_send_packet)> avcodec_send_packet{"avcodec_send_packet"};
inline constexpr Import<decltype(::avformat_alloc_output_context2)> avformat_alloc_output_context2{"avformat_alloc_output_context2"};
inline constexpr Import<decltype(::avformat_close_input)> avformat_close_input{"avformat_close_input"};
// For contexts that were not opened with `avformat_open_input`; those need `avformat_close_input`.
// `Free` chooses by `iformat`.
inline constexpr Import<decltype(::avformat_free_context)> avformat_free_context{"avformat_free_context"};
inline constexpr Import<decltype(::avformat_new_stream)> avformat_new_stream{"avformat_new_stream"};
inline constexpr Import<decltype(::avformat_open_input)> avformat_open_input{"avformat_open_input"};
inline constexpr Import<int(AVFormatContext*, AVDictionary**)> avformat_write_header{"avformat_write_header"};
inline constexpr Import<decltype(::avio_alloc_context)> avio_alloc_context{"avio_alloc_context"};
inline constexpr Import<decltype(::avio_context_free)> avio_context_free{"avio_context_free"};
inline constexpr Import<decltype(::sws_freeContext)> sws_freeContext{"sws_freeContext"};
// Takes over the old scaler and either returns it or frees it, which is why `Converter` releases
// its handle before the call.
inline constexpr Import<decltype(::sws_getCachedContext)> sws_getCachedContext{"sws_getCachedContext"};
inline constexpr Import<decltype(::sws_scale)> sws_scale{"sws_scale"};
// clang-format on

} // namespace lumbrix::libav
