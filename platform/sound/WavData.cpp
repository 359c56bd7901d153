#include "platform/sound/WavData.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t WavRead32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t WavRead16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The chunk with the id among the chunks of [begin, end): its data and size, which must lie
// wholly inside the range.
bool FindWavChunk(const uint8_t* begin, const uint8_t* end, const char* id, const uint8_t** data, size_t* size)
{
    const uint8_t* p = begin;
    while (end - p >= 8) {
        const uint32_t chunkSize = WavRead32(p + 4);
        const uint8_t* body = p + 8;
        const bool fits = chunkSize <= size_t(end - body);
        if (std::memcmp(p, id, 4) == 0) {
            if (!fits)
                return false;
            *data = body;
            *size = chunkSize;
            return true;
        }
        if (!fits)
            return false;
        // Chunks start on even offsets.
        const size_t step = size_t(chunkSize) + (chunkSize & 1);
        if (step > size_t(end - body))
            return false;
        p = body + step;
    }
    return false;
}

} // namespace

bool ParseWav(const uint8_t* block, size_t blockSize, bool monoRequired, WavData& out)
{
    out = WavData{};
    if (!block || blockSize < 12 || std::memcmp(block, "RIFF", 4) != 0 || std::memcmp(block + 8, "WAVE", 4) != 0)
        return false;
    // A RIFF size past the block counts only what is there: the chunks inside are still checked.
    const uint8_t* riffEnd = block + 8 + std::min<size_t>(WavRead32(block + 4), blockSize - 8);
    const uint8_t* riffData = block + 12;
    if (riffEnd < riffData)
        return false;
    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    if (!FindWavChunk(riffData, riffEnd, "fmt ", &fmt, &fmtSize) || fmtSize < 16)
        return false;
    WavFormat format;
    format.formatTag = WavRead16(fmt);
    format.channels = WavRead16(fmt + 2);
    format.samplesPerSec = WavRead32(fmt + 4);
    format.avgBytesPerSec = WavRead32(fmt + 8);
    format.blockAlign = WavRead16(fmt + 12);
    format.bitsPerSample = WavRead16(fmt + 14);
    // The extra-size word only when the record holds it.
    format.extraSize = fmtSize >= 18 ? WavRead16(fmt + 16) : 0;
    if (format.formatTag != 1 || format.avgBytesPerSec == 0 || format.channels == 0)
        return false;
    if (monoRequired && format.channels != 1)
        return false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    if (!FindWavChunk(riffData, riffEnd, "data", &data, &dataSize))
        return false;
    out.format = format;
    out.samples = data;
    out.size = dataSize;
    out.length = float(double(dataSize) / double(format.avgBytesPerSec));
    return true;
}
