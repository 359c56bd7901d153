// A model inside a design is read with the design's stream at hand, which the names of its
// materials' textures reach, and written back into a design that packs its custom files: any
// bytes must read without harm, and what reads must write and read back.
#include "core/Log.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "render/Model.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHome();
    SetLogMuted(true);
    DynMemStream openedBytes;
    PersistStream opened(openedBytes);
    MemStream stream;
    stream.Attach(data, size, TextEncoding::Raw);
    Model model(L"Custom Data\\scene\\custom1_1\\Models\\fuzz.bfm");
    if (!model.Read(stream, &opened))
        return 0;
    model.GetBounds();

    DynMemStream savedBytes;
    PersistStream saved(savedBytes, true);
    DynMemStream written;
    if (!model.Write(written, &saved))
        std::abort();
    MemStream again;
    again.Attach(written.Bytes().data(), written.Bytes().size(), TextEncoding::Raw);
    Model copy(L"Custom Data\\scene\\custom1_2\\Models\\fuzz.bfm");
    if (!copy.Read(again, &opened))
        std::abort();
    return 0;
}
