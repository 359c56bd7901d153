/*
 * Encodes the frames that CreateMovie renders into a temporary MP4 through media::MovieWriter.
 * Begin makes the temporary file, lets the base class settle size, rate and sound, then opens the
 * writer and its streams; WriteFrame sends pixelBuffer and a matching slice of looped sound;
 * Finish closes the writer, adds spherical metadata to panoramas and has the base class copy the
 * result to the target. The inherited failed flag links the steps: once it is set, no more samples
 * are written and Finish takes the base class's abort path.
 */
#include "walkthrough/CreateMf.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "platform/media/MovieWriter.h"
#include "walkthrough/SphericalInjection.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

namespace {

struct CreateMfFileSource final : SphericalInjection::Source
{
    std::FILE* file;
    explicit CreateMfFileSource(std::FILE* f) : file(f) {}
    size_t Read(void* data, size_t n) override { return std::fread(data, 1, n, file); }
};

struct CreateMfFileSink final : SphericalInjection::Sink
{
    std::FILE* file;
    explicit CreateMfFileSink(std::FILE* f) : file(f) {}
    bool Write(const void* data, size_t n) override { return std::fwrite(data, 1, n, file) == n; }
};

} // namespace

CreateMf::CreateMf() = default;

CreateMf::~CreateMf() { sinkWriter.reset(); }

uint64_t CreateMf::FrameDurationOf(float fps)
{
    // At 30 frames a second this is 333333. A rate of 0 or less, or NaN, gives 0 instead of a
    // division.
    return fps > 0 ? uint64_t(10000000.0 / double(fps)) : 0;
}

uint32_t CreateMf::AudioBytesPerFrame(const WavFormat& f, float fps)
{
    if (!(fps > 0))
        return 0;
    // Samples are cut to a whole number before the multiplication, so a slice never splits one.
    // 16-bit stereo at 44100 Hz and 30 frames a second gives 4 x 1470 = 5880 bytes.
    return uint32_t(f.bitsPerSample / 8) * f.channels * uint32_t(double(f.samplesPerSec) / double(fps));
}

void CreateMf::LoopedAudio(const std::vector<uint8_t>& sound, uint32_t bytesPerFrame, int frame,
                           std::vector<uint8_t>& out)
{
    out.resize(bytesPerFrame);
    if (sound.empty()) {
        std::fill(out.begin(), out.end(), uint8_t(0));
        return;
    }
    // The offset comes from the frame number alone, so no state is kept between frames. With 10
    // bytes of sound and 4 a frame, frame 2 starts at 8, copies two bytes, wraps and copies two
    // from the start. The product is taken in 64 bits because it can pass 32 in a long movie.
    size_t at = size_t((uint64_t(bytesPerFrame) * uint64_t(std::max(frame, 0))) % sound.size());
    for (size_t done = 0; done < out.size();) {
        const size_t n = std::min(out.size() - done, sound.size() - at);
        std::copy_n(sound.data() + at, n, out.data() + done);
        done += n;
        at = (at + n) % sound.size();
    }
}

void CreateMf::LogStep()
{
    if (sinkWriter && sinkWriter->Failed())
        Log("Error %s: %s", sinkWriter->FailedStep().c_str(), sinkWriter->FailedReason().c_str());
}

bool CreateMf::ConfigureVideo()
{
    media::VideoStreamFormat video;
    video.codec = format;
    video.width = width;
    video.height = height;
    video.framesPerSecond = frameRate;
    // bitRate is in thousands of bits a second.
    video.bitsPerSecond = int64_t(bitRate) * 1000;
    if (!sinkWriter->AddVideoStream(video)) {
        LogStep();
        failed = true;
        return false;
    }
    videoStreamIndex = 0;
    return true;
}

bool CreateMf::ConfigureAudio()
{
    media::AudioStreamFormat audio;
    audio.channels = audioFormat.channels;
    audio.samplesPerSecond = int(audioFormat.samplesPerSec);
    if (sinkWriter->AddAudioStream(audio)) {
        audioStreamIndex = 1;
        return true;
    }
    LogStep();
    return false;
}

bool CreateMf::Begin(Wnd* parent, RoamCam* path, const std::wstring& target, int givenFormat, int type, int rate,
                     const int size[2], float fps)
{
    // The base Begin refuses to start while tempFile is empty, so the name is made first.
    tempFile = MakeTempFileName(L".mp4");
    if (!media::MoviesAvailable()) {
        Log("Error -- media foundation not available");
        failed = true;
        return false;
    }
    if (!CreateMovie::Begin(parent, path, target, givenFormat, type, rate, size, fps))
        return false;
    // Taken from the clamped rate that the base Begin stored, not from the fps argument.
    frameDuration = FrameDurationOf(frameRate);
    sinkWriter = std::make_unique<media::MovieWriter>();
    if (!sinkWriter->Create(WideToUtf8(NativePath(tempFile).wstring()))) {
        LogStep();
        failed = true;
        return false;
    }
    // The result can be ignored here because a failure also sets failed, which the audio and
    // BeginWriting steps below test.
    ConfigureVideo();
    if (!audioData.empty() && !failed && !ConfigureAudio()) {
        if (!sinkWriter->ForgiveAudioFailure()) {
            failed = true;
            return false;
        }
        // The movie goes on without sound.
        audioData.clear();
        audioSize = 0;
        hasAudio = false;
        failed = false;
    }
    if (audioData.empty())
        hasAudio = false;
    if (!failed && !sinkWriter->BeginWriting()) {
        LogStep();
        failed = true;
        return false;
    }
    return true;
}

bool CreateMf::WriteFrame()
{
    if (failed || !sinkWriter)
        return false;
    // Each time is counted from the frame number, not summed up, and sound and picture of a frame
    // share it.
    const int64_t time = int64_t(frameIndex) * int64_t(frameDuration);
    if (!sinkWriter->WriteVideoSample(pixelBuffer.data(), time)) {
        LogStep();
        failed = true;
        return false;
    }
    if (hasAudio && !audioData.empty()) {
        std::vector<uint8_t> slice;
        LoopedAudio(audioData, AudioBytesPerFrame(audioFormat, frameRate), frameIndex, slice);
        if (!sinkWriter->WriteAudioSample(slice.data(), slice.size(), time)) {
            LogStep();
            failed = true;
            return false;
        }
    }
    return true;
}

// The movie is rewritten into a second file, and tempFile changes over only after that copy is
// complete. On failure tempFile still names the flat movie, which Finish goes on to deliver.
bool CreateMf::InjectSphericalMetadata()
{
    const std::wstring injected = MakeTempFileName(L".mp4");
    std::FILE* in = std::fopen(NativePath(tempFile).c_str(), "rb");
    if (!in) {
        Log("Error opening %s", NativePath(tempFile).string().c_str());
        RemoveFile(injected);
        return false;
    }
    // The name was just made, empty, by this program: writing it truncates nothing else.
    std::FILE* out = injected.empty() ? nullptr : std::fopen(NativePath(injected).c_str(), "r+b");
    if (!out) {
        Log("Error creating %s", NativePath(injected).string().c_str());
        std::fclose(in);
        return false;
    }
    struct stat st{};
    const bool sized = fstat(fileno(in), &st) == 0;
    CreateMfFileSource source(in);
    CreateMfFileSink sink(out);
    SphericalInjection injection(movieType == 1 ? "mono" : "top-bottom");
    bool ok = sized && injection.Inject(source, uint64_t(st.st_size), sink);
    std::fclose(in);
    // Buffered bytes may fail to reach the disk only at the flush or the close, so both results
    // count. The calls stand left of && so that they run even when ok is already false.
    ok = std::fflush(out) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        Log("Error injecting spherical metadata into %s: the movie is kept without it", NativePath(tempFile).string().c_str());
        RemoveFile(injected);
        return false;
    }
    RemoveFile(tempFile);
    // From here the base class's copy and cleanup work on the injected file.
    tempFile = injected;
    return true;
}

void CreateMf::Finish()
{
    if (!failed && sinkWriter && !sinkWriter->Finalize()) {
        LogStep();
        failed = true;
    }
    // The writer is let go before the temporary file is reopened, copied or removed below.
    sinkWriter.reset();
    if (failed) {
        CreateMovie::Finish();
        return;
    }
    // A movie whose boxes cannot be walked stays a flat movie rather than none.
    if (movieType == 1)
        InjectSphericalMetadata();
    FinishCommon();
    Cleanup();
}
