/*
 * Reads WAV files through SuperFileMgr and checks whether they can be used. ReadWavFile does the
 * parsing; LoadWaveFile repackages its result and CheckWavFile tests it further, so both refuse
 * whatever it refuses. IsValidWaveFile looks at the header alone and can accept a file the others
 * reject.
 */
#include "render/shaders/WaveFile.h"

#include "document/MemStream.h"
#include "document/SuperFileMgr.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

#include <cstring>

namespace {

// The file's bytes; a WAV file over 256 MB is no sound of ours.
std::unique_ptr<MemStream> OpenWavFile(const std::wstring& path)
{
    constexpr uint64_t kLimit = 256u << 20;
    std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    // Exactly 256 MB (268,435,456 bytes) still passes; one byte more is refused.
    if (!file || file->GetSize() > kLimit || !file->Data())
        return nullptr;
    return file;
}

} // namespace

bool IsValidWaveFile(const std::wstring& path)
{
    constexpr uint64_t kHeaderBytes = 12;
    const std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw, kHeaderBytes);
    char header[kHeaderBytes];
    // Bytes 4 to 7, the RIFF size field, are not checked; a file shorter than 12 bytes fails on
    // the read count.
    return file && file->Read(header, kHeaderBytes) == kHeaderBytes && std::memcmp(header, "RIFF", 4) == 0 &&
           std::memcmp(header + 8, "WAVE", 4) == 0;
}

bool ReadWavFile(const std::wstring& path, bool monoRequired, WavFile& out)
{
    // Cleared first, so a failed read leaves no samples from an earlier call.
    out = WavFile{};
    const std::unique_ptr<MemStream> file = OpenWavFile(path);
    WavData wav;
    if (!file || !ParseWav(file->Data(), size_t(file->GetSize()), monoRequired, wav))
        return false;
    out.samples.assign(wav.samples, wav.samples + wav.size);
    out.format = wav.format;
    out.length = wav.length;
    return true;
}

std::optional<std::vector<uint8_t>> LoadWaveFile(const std::wstring& path, size_t& byteSize, WavFormat& format,
                                                 bool monoOnly, float* duration)
{
    byteSize = 0;
    WavFile wav;
    if (!ReadWavFile(path, monoOnly, wav))
        return std::nullopt;
    // Taken before the move below empties the vector.
    byteSize = wav.samples.size();
    format = wav.format;
    if (duration)
        *duration = wav.length;
    return std::move(wav.samples);
}

bool CheckWavFile(const std::wstring& path, bool testBuffer)
{
    // Tested before the read, so a missing device costs no file access.
    if (testBuffer && !SoundDevice::IsOpen())
        return false;
    WavFile wav;
    if (!ReadWavFile(path, false, wav) || wav.format.samplesPerSec <= 44099)
        return false;
    return !testBuffer || SoundBuffer::Create(wav.format, wav.samples.data(), wav.samples.size(), false) != nullptr;
}
