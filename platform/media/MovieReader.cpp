/*
 * Opens a movie file through FFmpeg, notes what its container says about the tracks, then decodes
 * the video track to its end to count the pictures and keep the first one as RGBA. The libraries
 * are loaded before any FFmpeg object is made, and from then on every exit releases those objects
 * through one destructor. Track facts are stored before decoding starts, so a failed read can
 * leave the result partly filled.
 */
#include "platform/media/MovieReader.h"

#include "platform/media/MediaLibraries.h"

namespace media {

namespace {

struct MovieReaderHandles
{
    AVFormatContext* container = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // FFmpeg's free functions accept handles that are still null, so a read that stops at an early
    // step needs no cleanup of its own.
    ~MovieReaderHandles()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&container);
    }
};

bool MovieReaderFail(std::string* reason, const char* text)
{
    if (reason)
        *reason = text;
    return false;
}

void MovieReaderKeepFirst(const AVFrame* frame, MovieInfo& info)
{
    // Source and target sizes are equal: the scaler only converts the decoder's pixel format to
    // RGBA.
    SwsContext* scaler =
        sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                       frame->height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler)
        return;
    // Rows are packed without padding at 4 bytes a pixel: 64 x 48 gives a stride of 256 and 12288
    // bytes.
    info.firstFrame.assign(size_t(frame->width) * size_t(frame->height) * 4, 0);
    uint8_t* planes[1] = {info.firstFrame.data()};
    const int strides[1] = {frame->width * 4};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scaler);
}

} // namespace

bool ReadMovie(const std::string& path, MovieInfo& info, std::string* reason)
{
    // A reused result must start from zero, since the frame count also decides which picture is
    // the first.
    info = MovieInfo();
    std::string missing;
    if (!LoadMediaLibraries(&missing)) {
        if (reason)
            *reason = missing;
        return false;
    }
    // Must come after the load, because the member initialisers already call FFmpeg.
    MovieReaderHandles h;
    if (!h.packet || !h.frame)
        return MovieReaderFail(reason, "out of memory");
    if (avformat_open_input(&h.container, path.c_str(), nullptr, nullptr) < 0)
        return MovieReaderFail(reason, "cannot open");
    if (avformat_find_stream_info(h.container, nullptr) < 0)
        return MovieReaderFail(reason, "no stream information");
    const int video = av_find_best_stream(h.container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0)
        return MovieReaderFail(reason, "no video track");
    const int audio = av_find_best_stream(h.container, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0) {
        const AVCodecParameters* a = h.container->streams[audio]->codecpar;
        info.audioCodec = avcodec_get_name(a->codec_id);
        info.audioChannels = a->ch_layout.nb_channels;
        info.audioSampleRate = a->sample_rate;
    }
    const AVCodecParameters* v = h.container->streams[video]->codecpar;
    info.videoCodec = avcodec_get_name(v->codec_id);
    info.width = v->width;
    info.height = v->height;
    if (h.container->duration > 0)
        info.durationSeconds = double(h.container->duration) / AV_TIME_BASE;
    const AVCodec* codec = avcodec_find_decoder(v->codec_id);
    if (!codec)
        return MovieReaderFail(reason, "no decoder");
    h.decoder = avcodec_alloc_context3(codec);
    if (!h.decoder || avcodec_parameters_to_context(h.decoder, v) < 0 ||
        avcodec_open2(h.decoder, codec, nullptr) < 0)
        return MovieReaderFail(reason, "cannot open the decoder");
    auto receive = [&] {
        while (avcodec_receive_frame(h.decoder, h.frame) >= 0) {
            // The count is tested before it is raised, so only the first picture is converted.
            if (info.decodedFrames++ == 0)
                MovieReaderKeepFirst(h.frame, info);
            av_frame_unref(h.frame);
        }
    };
    while (av_read_frame(h.container, h.packet) >= 0) {
        // Packets of other tracks are dropped, and one the decoder refuses is skipped without
        // ending the read.
        if (h.packet->stream_index == video && avcodec_send_packet(h.decoder, h.packet) >= 0)
            receive();
        av_packet_unref(h.packet);
    }
    // A null packet starts draining: the decoder hands out pictures it held back for reordering,
    // which the count would otherwise miss.
    avcodec_send_packet(h.decoder, nullptr);
    receive();
    return info.decodedFrames > 0 ? true : MovieReaderFail(reason, "no decodable picture");
}

} // namespace media
