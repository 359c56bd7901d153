// Model files come from catalogs, designs and imports: the reader must take any bytes without
// reading outside them, allocating for counts the bytes cannot hold, or ending the program, and
// whatever it accepts must write and read back.
#include "core/Log.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "render/Model.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    MemStream stream;
    stream.Attach(data, size, TextEncoding::Raw);
    Model model(L"fuzz.bfm");
    if (!model.Read(stream, nullptr))
        return 0;
    model.GetBounds();
    DynMemStream written;
    if (!model.Write(written, nullptr))
        std::abort();
    MemStream again;
    again.Attach(written.Bytes().data(), written.Bytes().size(), TextEncoding::Raw);
    Model copy(L"copy.bfm");
    if (!copy.Read(again, nullptr))
        std::abort();
    return 0;
}
