#include "render/shaders/WaveFile.h"

#include "document/MemStream.h"
#include "document/SuperFileMgr.h"

#include <cstring>

bool IsValidWaveFile(const std::wstring& path)
{
    constexpr uint64_t kHeaderBytes = 12;
    const std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw, kHeaderBytes);
    char header[kHeaderBytes];
    return file && file->Read(header, kHeaderBytes) == kHeaderBytes && std::memcmp(header, "RIFF", 4) == 0 &&
           std::memcmp(header + 8, "WAVE", 4) == 0;
}
