#pragma once

// PCM WAV files: the chunk walk that finds the format record and the samples inside a RIFF
// "WAVE" file held in memory. Nothing is trusted: chunk sizes are checked against the block.
#include <cstddef>
#include <cstdint>

// The 18-byte format record of a WAV file (the extra-size word is 0 when the file's record
// holds only 16 bytes).
struct WavFormat
{
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

struct WavData
{
    WavFormat format;
    // Inside the block given to ParseWav.
    const uint8_t* samples = nullptr;
    size_t size = 0;
    // data size / average bytes per second.
    float length = 0;
};

// False for anything but a RIFF "WAVE" block with a "fmt " chunk of at least 16 bytes, format
// tag 1 (PCM), a non-zero byte rate and a "data" chunk that lies wholly inside the block; with
// monoRequired, also for more than one channel.
bool ParseWav(const uint8_t* block, size_t blockSize, bool monoRequired, WavData& out);
