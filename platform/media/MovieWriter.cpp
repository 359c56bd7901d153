/*
 * Encodes pictures and PCM sound with FFmpeg and muxes them into an MP4 file. The calls run in a
 * fixed order: create, add the video track, optionally the audio track, begin writing, feed
 * samples, finalize. Pictures go straight to their encoder, while sound passes through a FIFO that
 * cuts it into the frame size AAC wants; both then share one drain routine that moves packets into
 * the container. The first failure is remembered and blocks the later steps, except that a refused
 * audio track may be forgiven. All FFmpeg objects belong to one state object, whose destructor can
 * clean up from any stage.
 */
#include "platform/media/MovieWriter.h"

#include "platform/media/MediaLibraries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace media {

namespace {

// Loads the libraries on first use; false with the reason when they cannot be loaded.
bool MovieWriterQuietLibraries(std::string* reason = nullptr)
{
    if (!LoadMediaLibraries(reason))
        return false;
    // The log level is set once per process, and only after the load, since setting it is itself a
    // library call.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)quiet;
    return true;
}

std::string MovieWriterErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // A step can fail before the libraries are there (a call out of order): the code alone then.
    if (LoadMediaLibraries())
        av_strerror(code, text, sizeof text);
    char line[AV_ERROR_MAX_STRING_SIZE + 32];
    // Error codes are negative, so the cast prints their two's complement: -22 becomes FFFFFFEAH,
    // followed by the library's text.
    std::snprintf(line, sizeof line, "%08XH %s", unsigned(code), text);
    return line;
}

} // namespace

bool MoviesAvailable()
{
    if (!MovieWriterQuietLibraries())
        return false;
    // The AAC encoder is required as well, so a library without it counts as unable to write even
    // silent movies.
    return av_guess_format("mp4", nullptr, nullptr) && avcodec_find_encoder_by_name("libx264") &&
           avcodec_find_encoder(AV_CODEC_ID_AAC);
}

namespace {
// One name serves the whole process. A writer looks it up when it adds its video track, so a
// change affects only tracks added afterwards.
std::string& MovieWriterHevcEncoder()
{
    static std::string name = "libx265";
    return name;
}
} // namespace

void SetHevcEncoderName(std::string name)
{
    MovieWriterHevcEncoder() = std::move(name);
}

bool HevcAvailable()
{
    if (!MovieWriterQuietLibraries())
        return false;
    return avcodec_find_encoder_by_name(MovieWriterHevcEncoder().c_str()) != nullptr;
}

// Everything one writer owns in FFmpeg. Pointers stay null until their step succeeds, and the
// flags record how far the file has got, which tells the destructor what is left to do.
struct MovieWriter::State
{
    AVFormatContext* container = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVAudioFifo* fifo = nullptr;
    AVPacket* packet = nullptr;
    int width = 0, height = 0;
    double fps = 30;
    int channels = 0;
    // Timestamp of the next audio frame, counted in samples because the audio time base is one
    // sample.
    int64_t audioSamplesSent = 0;
    // Set once the libraries are loaded; nothing above is made before, nor freed without them.
    bool libraries = false;
    bool fileOpen = false, headerWritten = false, finalized = false;
    // Scratch space for de-interleaved sound, kept between calls to reuse its memory.
    std::vector<float> planes;

    ~State()
    {
        if (!libraries)
            return;
        // A writer dropped without finalizing still gets its index, made from the packets already
        // written; what the encoders hold is not drained here. The trailer has to go out before
        // the file below it is closed.
        if (headerWritten && !finalized)
            av_write_trailer(container);
        if (fileOpen)
            avio_closep(&container->pb);
        av_packet_free(&packet);
        av_audio_fifo_free(fifo);
        av_frame_free(&sound);
        av_frame_free(&picture);
        sws_freeContext(scaler);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_free_context(container);
    }

    // Sends one frame (or the flush) and writes every packet the encoder hands back.
    int Drain(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
    {
        int result = avcodec_send_frame(codec, frame);
        if (result < 0)
            return result;
        for (;;) {
            result = avcodec_receive_packet(codec, packet);
            // Neither code is an error: the first means the encoder wants more input before it
            // gives another packet, the second that a flush is complete. A frame may therefore
            // yield no packet at all, or several.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return 0;
            if (result < 0)
                return result;
            // The muxer may pick its own stream time base when the header is written, so codec
            // ticks must be converted. With a codec base of 1/30 and a stream base of 1/15360,
            // picture 2 moves from 2 to 1024.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so the same one
            // can be filled again on the next turn.
            result = av_interleaved_write_frame(container, packet);
            if (result < 0)
                return result;
        }
    }

    // Encodes whole AAC frames from the FIFO; with flush also the rest, padded with silence.
    int EncodeAudio(bool flush)
    {
        // The same fallback sizes the frame's buffer in AddAudioStream; the two must agree, or a
        // full read would not fit.
        const int frameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
        while (av_audio_fifo_size(fifo) >= frameSize || (flush && av_audio_fifo_size(fifo) > 0)) {
            // The encoder may still hold a reference to the buffer sent last time; this gives the
            // frame a fresh one when it does.
            int result = av_frame_make_writable(sound);
            if (result < 0)
                return result;
            const int available = std::min(av_audio_fifo_size(fifo), frameSize);
            // Silence covers the whole frame first and the real samples then overwrite its front:
            // with 446 samples left for a frame of 1024, the last 578 stay silent.
            if (available < frameSize)
                av_samples_set_silence(sound->data, 0, frameSize, channels, AV_SAMPLE_FMT_FLTP);
            if (av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), available) <
                available)
                return AVERROR(EIO);
            sound->nb_samples = frameSize;
            sound->pts = audioSamplesSent;
            audioSamplesSent += frameSize;
            result = Drain(audio, audioStream, sound);
            if (result < 0)
                return result;
        }
        return 0;
    }
};

MovieWriter::MovieWriter() : m_state(std::make_unique<State>())
{
}

MovieWriter::~MovieWriter() = default;

bool MovieWriter::Fail(const char* step, int code)
{
    // Only the first failure is kept, so later refused calls cannot hide the cause. Failed() tests
    // this same string, so a step name must never be empty.
    if (m_step.empty()) {
        m_step = step;
        m_reason = MovieWriterErrorText(code);
    }
    return false;
}

bool MovieWriter::Fail(const char* step, const char* reason)
{
    if (m_step.empty()) {
        m_step = step;
        m_reason = reason;
    }
    return false;
}

bool MovieWriter::HasAudio() const
{
    return m_state->audio != nullptr;
}

bool MovieWriter::ForgiveAudioFailure()
{
    // A stream cannot be taken out of the container again, so once the audio stream exists the
    // failure stands. Before that point AddAudioStream has freed its pieces, and the movie can go
    // on with video alone.
    if (m_state->audioStream || m_state->audio)
        return false;
    m_step.clear();
    m_reason.clear();
    return true;
}

bool MovieWriter::Create(const std::string& path)
{
    if (Failed() || m_state->container)
        return Fail("create writer", "already created");
    std::string reason;
    if (!MovieWriterQuietLibraries(&reason))
        return Fail("create writer", reason.c_str());
    // Set before the first allocation, so that the destructor also frees what a half-finished
    // Create leaves behind.
    m_state->libraries = true;
    const int result =
        avformat_alloc_output_context2(&m_state->container, nullptr, "mp4", path.c_str());
    if (result < 0 || !m_state->container)
        return Fail("create writer", result < 0 ? result : AVERROR(ENOMEM));
    m_state->packet = av_packet_alloc();
    if (!m_state->packet)
        return Fail("create writer", AVERROR(ENOMEM));
    return true;
}

bool MovieWriter::AddVideoStream(const VideoStreamFormat& format)
{
    State& s = *m_state;
    if (Failed())
        return false;
    if (!s.container || s.video)
        return Fail("create output type", "no container");
    // The encoders take even sizes only (4:2:0); the callers clamp to 240..4096.
    if (format.width < 16 || format.height < 16 || format.width > 8192 || format.height > 8192 ||
        (format.width | format.height) & 1)
        return Fail("set output frame size", "unsupported frame size");
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!(format.framesPerSecond >= 1 && format.framesPerSecond <= 240))
        return Fail("set output fps", "unsupported frame rate");
    const AVCodec* codec = avcodec_find_encoder_by_name(
        format.codec == 1 ? MovieWriterHevcEncoder().c_str() : "libx264");
    if (!codec)
        return Fail(format.codec == 1 ? "set output encoding h2.65 format"
                                      : "set output encoding h.264",
                    "no encoder");
    s.video = avcodec_alloc_context3(codec);
    if (!s.video)
        return Fail("create output type", AVERROR(ENOMEM));
    // The rate becomes a fraction and its inverse the time base, so one tick is one picture: 30
    // gives 30/1 and ticks of 1/30 second.
    const AVRational rate = av_d2q(format.framesPerSecond, 100000);
    s.video->width = format.width;
    s.video->height = format.height;
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    s.video->framerate = rate;
    s.video->time_base = av_inv_q(rate);
    s.video->sample_aspect_ratio = AVRational{1, 1};
    s.video->field_order = AV_FIELD_PROGRESSIVE;
    // The floor gives a format whose bit rate was left at 0 a usable rate.
    s.video->bit_rate = std::max<int64_t>(format.bitsPerSecond, 100000);
    // Key frames come at most about a second apart: every 30 pictures at 30 a second.
    s.video->gop_size = std::max(1, int(std::lround(format.framesPerSecond)));
    // MP4 keeps the codec's headers in the file header rather than in the packets. The flag has to
    // be set before the encoder is opened, as that is when those headers are made.
    if (s.container->oformat->flags & AVFMT_GLOBALHEADER)
        s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "veryfast", 0);
    if (format.codec == 1) {
        av_dict_set(&options, "profile", "main", 0);
        av_dict_set(&options, "x265-params", "log-level=error", 0);
    }
    int result = avcodec_open2(s.video, codec, &options);
    // Opening removes the options it used and leaves the others in the dictionary, so it needs
    // freeing on success and on failure alike.
    av_dict_free(&options);
    if (result < 0)
        return Fail("set output bit rate", result);
    s.videoStream = avformat_new_stream(s.container, nullptr);
    if (!s.videoStream)
        return Fail("add output stream", AVERROR(ENOMEM));
    // Only a wish: writing the header may replace it, which is why Drain rescales every timestamp.
    s.videoStream->time_base = s.video->time_base;
    s.videoStream->avg_frame_rate = rate;
    s.videoStream->sample_aspect_ratio = AVRational{1, 1};
    result = avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
    if (result < 0)
        return Fail("add output stream", result);
    // The size stays the same; this only turns the callers' 32-bit pixels into the planar 4:2:0
    // the encoder was opened with.
    s.scaler =
        sws_getContext(format.width, format.height, AV_PIX_FMT_BGRA, format.width, format.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    s.picture = av_frame_alloc();
    if (!s.scaler || !s.picture)
        return Fail("set input media type", AVERROR(ENOMEM));
    s.picture->format = AV_PIX_FMT_YUV420P;
    s.picture->width = format.width;
    s.picture->height = format.height;
    result = av_frame_get_buffer(s.picture, 0);
    if (result < 0)
        return Fail("set input media type", result);
    s.width = format.width;
    s.height = format.height;
    s.fps = format.framesPerSecond;
    return true;
}

bool MovieWriter::AddAudioStream(const AudioStreamFormat& format)
{
    State& s = *m_state;
    if (Failed())
        return false;
    // Releases the half-built audio pieces before recording the failure, so HasAudio answers false
    // and ForgiveAudioFailure can tell that nothing remains. Without the libraries there is
    // nothing to free and no function to free it with.
    auto forgive = [&](const char* step, int code) {
        if (!s.libraries)
            return Fail(step, code);
        avcodec_free_context(&s.audio);
        av_frame_free(&s.sound);
        av_audio_fifo_free(s.fifo);
        // Unlike the two calls before it, the FIFO's free function does not clear the pointer;
        // left as it was, the destructor would free it again.
        s.fifo = nullptr;
        return Fail(step, code);
    };
    if (!s.container || s.audio || s.headerWritten)
        return forgive("create audio output type", AVERROR(EINVAL));
    if (format.channels < 1 || format.channels > 2 || format.samplesPerSecond < 8000 ||
        format.samplesPerSecond > 192000)
        return forgive("set audio output channels", AVERROR(EINVAL));
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return forgive("set audio output aac", AVERROR_ENCODER_NOT_FOUND);
    s.audio = avcodec_alloc_context3(codec);
    if (!s.audio)
        return forgive("create audio output type", AVERROR(ENOMEM));
    s.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s.audio->sample_rate = format.samplesPerSecond;
    av_channel_layout_default(&s.audio->ch_layout, format.channels);
    // 12000 bytes a second, as the movie's sound was always written.
    s.audio->bit_rate = 96000;
    // One tick per sample, so a running sample count serves directly as the timestamp.
    s.audio->time_base = AVRational{1, format.samplesPerSecond};
    if (s.container->oformat->flags & AVFMT_GLOBALHEADER)
        s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(s.audio, codec, nullptr);
    if (result < 0)
        return forgive("set audio output samples/sec", result);
    s.sound = av_frame_alloc();
    if (!s.sound)
        return forgive("create audio sample", AVERROR(ENOMEM));
    s.sound->format = AV_SAMPLE_FMT_FLTP;
    s.sound->sample_rate = format.samplesPerSecond;
    s.sound->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout);
    result = av_frame_get_buffer(s.sound, 0);
    if (result < 0)
        return forgive("create audio sample", result);
    // Four frames is only the starting capacity; the FIFO grows when a write needs more room.
    s.fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, format.channels, s.sound->nb_samples * 4);
    if (!s.fifo)
        return forgive("create audio memory buffer", AVERROR(ENOMEM));
    // Left until the encoder, frame and FIFO all exist, because a failure after this point can no
    // longer be forgiven.
    s.audioStream = avformat_new_stream(s.container, nullptr);
    if (!s.audioStream)
        return forgive("add audio output stream", AVERROR(ENOMEM));
    s.audioStream->time_base = s.audio->time_base;
    result = avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);
    if (result < 0)
        return forgive("add audio output stream", result);
    s.channels = format.channels;
    return true;
}

bool MovieWriter::BeginWriting()
{
    State& s = *m_state;
    if (Failed())
        return false;
    if (!s.container || !s.video)
        return Fail("begin writing", "no video stream");
    int result = avio_open(&s.container->pb, s.container->url, AVIO_FLAG_WRITE);
    if (result < 0)
        return Fail("begin writing", result);
    // Noted before the header is tried, so that the file is closed even if the header fails.
    s.fileOpen = true;
    result = avformat_write_header(s.container, nullptr);
    if (result < 0)
        return Fail("begin writing", result);
    // From here the set of tracks is fixed: AddAudioStream refuses, and samples are accepted.
    s.headerWritten = true;
    return true;
}

bool MovieWriter::WriteVideoSample(const uint32_t* pixels, int64_t time100ns)
{
    State& s = *m_state;
    if (Failed())
        return false;
    if (!s.headerWritten || s.finalized || !pixels)
        return Fail("write sample", "not writing");
    // The encoder may still be reading the previous picture's buffer, so it must not be
    // overwritten in place.
    int result = av_frame_make_writable(s.picture);
    if (result < 0)
        return Fail("create memory buffer", result);
    // Bottom row first in: start at the last row and step back, so the movie stands upright.
    const int stride = s.width * 4;
    // For 64 x 48 the stride is 256 bytes, so the last stored row starts at byte 256 * 47 = 12032,
    // and the negative stride walks from there back to byte 0.
    const uint8_t* top =
        reinterpret_cast<const uint8_t*>(pixels) + size_t(stride) * size_t(s.height - 1);
    const uint8_t* source[1] = {top};
    const int strides[1] = {-stride};
    sws_scale(s.scaler, source, strides, 0, s.height, s.picture->data, s.picture->linesize);
    // Turns 100-ns units into a picture number. Rounding matters: 333333 at 30 a second gives
    // 0.999999, which must become 1 and not 0.
    s.picture->pts = std::llround(double(time100ns) * s.fps / 1e7);
    result = s.Drain(s.video, s.videoStream, s.picture);
    if (result < 0)
        return Fail("write sample", result);
    return true;
}

bool MovieWriter::WriteAudioSample(const uint8_t* data, size_t bytes, int64_t /*time100ns*/)
{
    State& s = *m_state;
    if (Failed())
        return false;
    if (!s.audio || !s.headerWritten || s.finalized || (!data && bytes))
        return Fail("write audio sample", "not writing");
    // Counts samples per channel: 5880 bytes of stereo make 1470. Bytes that do not fill a whole
    // sample for every channel are ignored, and an input shorter than that succeeds without doing
    // anything.
    const size_t count = bytes / (2 * size_t(s.channels));
    if (count == 0)
        return true;
    // The cap also keeps the count within the int that the FIFO calls take.
    if (count > size_t(1) << 24)
        return Fail("create audio memory buffer", AVERROR(EINVAL));
    // Samples follow each other without gaps, so their count is the track's clock.
    s.planes.resize(count * size_t(s.channels));
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < s.channels; ++c) {
            int16_t v;
            // Copied byte by byte because the caller's buffer need not be aligned for 16-bit
            // access.
            std::memcpy(&v, data + (i * size_t(s.channels) + size_t(c)) * 2, 2);
            // Each channel gets its own run of count floats, as the encoder's planar format wants.
            // Values scale to -1..1: -32768 becomes -1.0 and 16384 becomes 0.5.
            s.planes[size_t(c) * count + i] = float(v) / 32768.0f;
        }
    // For mono the second entry repeats the first; the FIFO was made for one channel and reads
    // only one plane.
    void* planes[2] = {s.planes.data(), s.planes.data() + (s.channels > 1 ? count : 0)};
    if (av_audio_fifo_write(s.fifo, planes, int(count)) < int(count))
        return Fail("write audio sample", AVERROR(ENOMEM));
    // Only full frames are encoded here. With 1470 samples and a frame of 1024, one frame goes out
    // and 446 samples wait for the next call or for Finalize.
    const int result = s.EncodeAudio(false);
    if (result < 0)
        return Fail("write audio sample", result);
    return true;
}

bool MovieWriter::Finalize()
{
    State& s = *m_state;
    if (Failed())
        return false;
    if (!s.headerWritten || s.finalized)
        return Fail("finalize", "not writing");
    // A null frame makes an encoder give up all it still holds. Both encoders have to be emptied
    // before the trailer, since the index must list every packet.
    int result = s.Drain(s.video, s.videoStream, nullptr);
    if (result >= 0 && s.audio) {
        result = s.EncodeAudio(true);
        if (result >= 0)
            result = s.Drain(s.audio, s.audioStream, nullptr);
    }
    if (result >= 0)
        result = av_write_trailer(s.container);
    // Set even after an error, so that the destructor does not write a second trailer.
    s.finalized = true;
    // After an error the file is left open here and the destructor closes it. Otherwise the result
    // of closing counts too, as buffered bytes may only reach the disk now.
    if (result >= 0 && s.fileOpen) {
        result = avio_closep(&s.container->pb);
        s.fileOpen = false;
    }
    if (result < 0)
        return Fail("finalize", result);
    return true;
}

} // namespace media
