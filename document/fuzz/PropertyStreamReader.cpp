// Reads arbitrary bytes as a property-stream text, as designs and object files are read.
#include "core/Mat4.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>

namespace {
// Reads on from the stream's present position, so the caller has to place it at the start.
void ReadAll(DataStream& stream)
{
    PersistStream ps(stream);
    ps.ReadFileVersion();
    std::wstring text;
    int32_t number = 0;
    uint32_t color = 0;
    float value = 0;
    Mat4 matrix{};
    std::vector<uint8_t> blob;
    // A reader's usual sequence, then line by line to the end.
    ps.ReadString(L"Name", text, L"none", 101);
    ps.ReadInt(L"Width", number);
    ps.ReadColor(L"Color", color);
    ps.ReadFloat(L"Height", value);
    ps.ReadXform(matrix);
    ps.ReadMultiline(L"Text", text);
    const uint64_t size = stream.GetSize();
    while (stream.Tell() < size) {
        const uint64_t before = stream.Tell();
        ps.ReadBinary(blob, -1);
        ps.ReadValue(L"Data0", text, 0xFFFFFFFFu);
        wchar_t line[16];
        stream.ReadLine(line, 16);
        // Damaged bytes can leave all three reads where they began; without this stop the loop
        // would then never end.
        if (stream.Tell() == before)
            break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Called for its set-up alone: the folders are redirected before anything is read.
    FuzzHome();
    // The same bytes are read under both encodings, each time through a new stream, so the second
    // pass does not begin where the first ended.
    for (const TextEncoding encoding : {TextEncoding::Utf16, TextEncoding::Ansi}) {
        MemStream mem;
        mem.Attach(data, size, encoding);
        ReadAll(mem);
    }
    DynMemStream dyn;
    dyn.Write(data, size);
    // Writing moved the position past the data, and reading has to begin at the first byte.
    dyn.Seek(0);
    ReadAll(dyn);
    return 0;
}
