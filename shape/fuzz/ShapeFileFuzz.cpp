// Shape files come from disk and the shape text from other programs' clipboards: any bytes
// must read without harm, and a shape that reads must write and read back the same.
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
void CheckWritesBack(const Shape& shape, unsigned classId)
{
    PersistStream written;
    shape.WriteShapeFile(written, classId, false);
    const std::wstring text = written.Text();
    PersistStream again{std::wstring_view(text)};
    Shape copy(0);
    copy.autoOrient = shape.autoOrient;
    unsigned copyId = 0;
    if (!copy.ReadShapeFile(again, copyId) || copyId != classId || copy.curves.size() != shape.curves.size() ||
        copy.CountPoints() != shape.CountPoints())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path file = FuzzHome() / "input.shp";
    WriteFuzzFile(file, data, size);

    Shape loaded(1);
    unsigned classId = 0;
    if (loaded.LoadFromFile(file.string(), classId)) {
        CheckWritesBack(loaded, classId);
        loaded.Rebuild(0, 0.0f);
    }

    // Pasted as the clipboard holds it: the same bytes, without a byte-order mark to strip.
    const std::wstring text = Utf16LeBytesToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    PersistStream stream{std::wstring_view(text)};
    Shape pasted(0);
    pasted.mergeHoles = true;
    if (pasted.ReadShapeFile(stream, classId)) {
        CheckWritesBack(pasted, classId);
        pasted.Rebuild(0, 0.0f);
    }
    return 0;
}
