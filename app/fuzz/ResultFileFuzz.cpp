// The picture editor's result file is written by another process: whatever bytes it holds must
// read back as at most one bounded line, as the design program reads it.
#include "app/PictureEditorExchange.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    const std::wstring line = ReadResultLine(bytes);
    if (line.size() > 4096 || line.find(L'\n') != std::wstring::npos || line.find(L'\r') != std::wstring::npos)
        std::abort();
    return 0;
}
