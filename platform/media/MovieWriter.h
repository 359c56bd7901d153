#pragma once

// Writes an MP4 movie: one H.264 or HEVC video track fed with 32-bit pictures stored bottom row
// first (blue in the lowest byte), and optionally one AAC track fed with 16-bit PCM. Every
// operation answers false once it fails, naming the failing step and the library's reason; the
// writer then does nothing more.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace media {

// Whether movies can be written at all (the mp4 muxer and the H.264 encoder are present).
bool MoviesAvailable();
// Whether the HEVC encoder is present.
bool HevcAvailable();
// The library's HEVC encoder that movies are written with ("libx265" unless set); a machine
// without it is met by naming one the library does not have.
void SetHevcEncoderName(std::string name);

struct VideoStreamFormat
{
    int codec = 0; // 0 H.264, 1 HEVC (Main profile)
    int width = 0, height = 0;
    double framesPerSecond = 30;
    int64_t bitsPerSecond = 0;
};

struct AudioStreamFormat
{
    int channels = 2;
    int samplesPerSecond = 44100;
};

class MovieWriter
{
public:
    MovieWriter();
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    // The container for a new file at the path ("create writer").
    bool Create(const std::string& path);
    // The video track; added first, it is the file's first track.
    bool AddVideoStream(const VideoStreamFormat& format);
    // The audio track, interleaved 16-bit samples in.
    bool AddAudioStream(const AudioStreamFormat& format);
    // After a failed AddAudioStream that left no track behind: clears the failure, so that the
    // movie goes on without sound. False when the file cannot go on.
    bool ForgiveAudioFailure();
    // Opens the file and writes its header ("begin writing").
    bool BeginWriting();
    // One picture of width x height pixels, rows bottom first, at the time in 100-ns units.
    bool WriteVideoSample(const uint32_t* pixels, int64_t time100ns);
    // bytes of interleaved 16-bit samples starting at the time in 100-ns units.
    bool WriteAudioSample(const uint8_t* data, size_t bytes, int64_t time100ns);
    // Drains the encoders and writes the index ("finalize").
    bool Finalize();

    bool HasAudio() const;
    bool Failed() const { return !m_step.empty(); }
    const std::string& FailedStep() const { return m_step; }
    const std::string& FailedReason() const { return m_reason; }

private:
    struct State;
    bool Fail(const char* step, int code);
    bool Fail(const char* step, const char* reason);
    std::unique_ptr<State> m_state;
    std::string m_step, m_reason;
};

} // namespace media
