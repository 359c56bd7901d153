#pragma once

#include "platform/sound/WavData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Whether the file is a RIFF "WAVE" sound file; no sound device is needed.
bool IsValidWaveFile(const std::wstring& path);

// A WAV file's samples as read through the virtual file system.
struct WavFile
{
    std::vector<uint8_t> samples;
    WavFormat format;
    // Seconds: data size / average bytes per second.
    float length = 0;
};

// PCM only, one channel when mono is required; false (and no samples) for anything else or a
// damaged file.
bool ReadWavFile(const std::wstring& path, bool monoRequired, WavFile& out);
// The same read as one block of samples with its size, format and (when asked) duration in
// seconds: none for anything ReadWavFile refuses.
std::optional<std::vector<uint8_t>> LoadWaveFile(const std::wstring& path, size_t& byteSize, WavFormat& format,
                                                 bool monoOnly, float* duration = nullptr);
// A PCM file of at least 44100 samples per second; with testBuffer, also one the sound device
// can play (false without a device).
bool CheckWavFile(const std::wstring& path, bool testBuffer);
