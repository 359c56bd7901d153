#pragma once

// FFmpeg, loaded on first use rather than linked: every process that links the program's
// library would otherwise load FFmpeg and its hundred codec libraries at start, while movies are
// made rarely. Its headers still give the declarations and types. Inside namespace media each
// function FFmpeg is called by is a pointer of the same name, so that the calls read as they
// would against the linked library. A call outside the list (or an FFmpeg inline or macro that
// calls FFmpeg, like av_err2str) binds to the global symbol instead, which the library's link
// refuses as undefined.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/samplefmt.h>
#include <libswscale/swscale.h>
}

#include <string>

// Every FFmpeg function the writer and the reader call, with the library that holds it.
#define SODWICK_MEDIA_FUNCTIONS(F)                                                                 \
    F(avutil, av_audio_fifo_alloc)                                                                 \
    F(avutil, av_audio_fifo_free)                                                                  \
    F(avutil, av_audio_fifo_read)                                                                  \
    F(avutil, av_audio_fifo_size)                                                                  \
    F(avutil, av_audio_fifo_write)                                                                 \
    F(avutil, av_channel_layout_copy)                                                              \
    F(avutil, av_channel_layout_default)                                                           \
    F(avutil, av_d2q)                                                                              \
    F(avutil, av_dict_free)                                                                        \
    F(avutil, av_dict_set)                                                                         \
    F(avutil, av_frame_alloc)                                                                      \
    F(avutil, av_frame_free)                                                                       \
    F(avutil, av_frame_get_buffer)                                                                 \
    F(avutil, av_frame_make_writable)                                                              \
    F(avutil, av_frame_unref)                                                                      \
    F(avutil, av_log_set_level)                                                                    \
    F(avutil, av_samples_set_silence)                                                              \
    F(avutil, av_strerror)                                                                         \
    F(swscale, sws_freeContext)                                                                    \
    F(swscale, sws_getContext)                                                                     \
    F(swscale, sws_scale)                                                                          \
    F(avcodec, av_packet_alloc)                                                                    \
    F(avcodec, av_packet_free)                                                                     \
    F(avcodec, av_packet_rescale_ts)                                                               \
    F(avcodec, av_packet_unref)                                                                    \
    F(avcodec, avcodec_alloc_context3)                                                             \
    F(avcodec, avcodec_find_decoder)                                                               \
    F(avcodec, avcodec_find_encoder)                                                               \
    F(avcodec, avcodec_find_encoder_by_name)                                                       \
    F(avcodec, avcodec_free_context)                                                               \
    F(avcodec, avcodec_get_name)                                                                   \
    F(avcodec, avcodec_open2)                                                                      \
    F(avcodec, avcodec_parameters_from_context)                                                    \
    F(avcodec, avcodec_parameters_to_context)                                                      \
    F(avcodec, avcodec_receive_frame)                                                              \
    F(avcodec, avcodec_receive_packet)                                                             \
    F(avcodec, avcodec_send_frame)                                                                 \
    F(avcodec, avcodec_send_packet)                                                                \
    F(avformat, av_find_best_stream)                                                               \
    F(avformat, av_guess_format)                                                                   \
    F(avformat, av_interleaved_write_frame)                                                        \
    F(avformat, av_read_frame)                                                                     \
    F(avformat, av_write_trailer)                                                                  \
    F(avformat, avformat_alloc_output_context2)                                                    \
    F(avformat, avformat_close_input)                                                              \
    F(avformat, avformat_find_stream_info)                                                         \
    F(avformat, avformat_free_context)                                                             \
    F(avformat, avformat_new_stream)                                                               \
    F(avformat, avformat_open_input)                                                               \
    F(avformat, avformat_write_header)                                                             \
    F(avformat, avio_closep)                                                                       \
    F(avformat, avio_open)

namespace media {

#define SODWICK_MEDIA_POINTER(library, name)                                                       \
    extern __attribute__((visibility("hidden"))) decltype(&::name) name;
SODWICK_MEDIA_FUNCTIONS(SODWICK_MEDIA_POINTER)
#undef SODWICK_MEDIA_POINTER

// Loads the libraries and every function of the list once, whichever thread asks first. Until
// it has answered true the pointers are empty and must not be called. On false, reason (when
// given) says which library or function could not be loaded; a later call gives the same answer
// without trying again.
bool LoadMediaLibraries(std::string* reason = nullptr);

} // namespace media
