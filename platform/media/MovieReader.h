#pragma once

// What an MP4 file holds, read back through the demuxer and decoders: for checking written
// movies (tests, benchmarks) without outside tools.
#include <cstdint>
#include <string>
#include <vector>

namespace media {

struct MovieInfo
{
    std::string videoCodec; // "h264", "hevc", ...
    int width = 0, height = 0;
    int decodedFrames = 0;
    std::string audioCodec; // empty without an audio track
    int audioChannels = 0, audioSampleRate = 0;
    double durationSeconds = 0;
    // The first decoded picture, 8-bit RGBA, top row first.
    std::vector<uint8_t> firstFrame;
};

// False with the reason when the file cannot be opened or holds no decodable video.
bool ReadMovie(const std::string& path, MovieInfo& info, std::string* reason = nullptr);

} // namespace media
