#pragma once

// The movie writer over the MP4 encoder layer: the video track, the ambient sound as an AAC
// track, sample times in 100-ns units, and the spherical metadata of 360-degree movies.
#include "walkthrough/CreateMovie.h"

#include <memory>

namespace media {
class MovieWriter;
}

class CreateMf : public CreateMovie
{
public:
    CreateMf();
    ~CreateMf() override;

    bool Begin(Wnd* parent, RoamCam* path, const std::wstring& target, int format, int movieType, int bitRate,
               const int size[2], float framesPerSecond) override;
    bool WriteFrame() override;
    void Finish() override;

    // 10,000,000 / rate in 100-ns units, truncated.
    static uint64_t FrameDurationOf(float framesPerSecond);
    // Bytes of ambient sound a frame carries: whole samples of the frame's duration.
    static uint32_t AudioBytesPerFrame(const WavFormat& format, float framesPerSecond);
    // Copies count bytes starting at offset (bytes per frame x frame index) modulo the sound's
    // size, wrapping to its start, so that the sound loops.
    static void LoopedAudio(const std::vector<uint8_t>& sound, uint32_t bytesPerFrame, int frame,
                            std::vector<uint8_t>& out);
    // Copies the finished movie into a second temporary file with the spherical metadata and
    // makes that the temporary file; false (with a log line) when that fails.
    bool InjectSphericalMetadata();

    std::unique_ptr<media::MovieWriter> sinkWriter;
    uint32_t videoStreamIndex = 0;
    uint32_t audioStreamIndex = 1;
    uint64_t frameDuration = 0;

private:
    void LogStep();
    bool ConfigureVideo();
    bool ConfigureAudio();
};
