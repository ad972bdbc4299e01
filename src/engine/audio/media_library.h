// The media library, for the files that decode sound and pictures through it. It is opened on its
// first use, so that a run that plays no such file never loads it, nor the hundred libraries that
// it brings with it.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/host/shared_libraries.h"

namespace r47 {

#define R47_MEDIA_FUNCTIONS(F)       \
    F(av_channel_layout_default)     \
    F(av_find_best_stream)           \
    F(av_frame_alloc)                \
    F(av_frame_free)                 \
    F(av_frame_ref)                  \
    F(av_frame_unref)                \
    F(av_freep)                      \
    F(av_log_set_level)              \
    F(av_malloc)                     \
    F(av_packet_alloc)               \
    F(av_packet_free)                \
    F(av_packet_unref)               \
    F(av_read_frame)                 \
    F(av_strdup)                     \
    F(av_strerror)                   \
    F(avcodec_alloc_context3)        \
    F(avcodec_free_context)          \
    F(avcodec_open2)                 \
    F(avcodec_parameters_to_context) \
    F(avcodec_receive_frame)         \
    F(avcodec_send_packet)           \
    F(avformat_alloc_context)        \
    F(avformat_close_input)          \
    F(avformat_find_stream_info)     \
    F(avformat_open_input)           \
    F(avio_alloc_context)            \
    F(avio_context_free)             \
    F(swr_alloc)                     \
    F(swr_convert_frame)             \
    F(swr_free)                      \
    F(swr_is_initialized)            \
    F(sws_freeContext)               \
    F(sws_getCachedContext)          \
    F(sws_scale_frame)

struct MediaLibrary {
    R47_FUNCTION_TABLE(R47_MEDIA_FUNCTIONS)
};

// Opens the library on the first call; throws an Error where it cannot be opened.
const MediaLibrary& Media();

}  // namespace r47
