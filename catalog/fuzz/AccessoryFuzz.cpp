// A placed model's keys come from designs, the clipboard and undo: any text must load into an
// object that rebuilds, moves and saves without harm, with finite placement values in range, and
// what it saves must load again alike.
#include "catalog/Accessory.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    {
        std::wstring text;
        text.reserve(size);
        for (size_t i = 0; i < size; ++i)
            text += wchar_t(data[i]);
        PersistStream in(text);
        Accessory object;
        object.Load(in);
        object.Rebuild();
        if (!Finite(object.pos) || !Finite(object.size) || !Finite(object.angles) || !std::isfinite(object.elevation))
            std::abort();
        if (std::fabs(object.elevation) > 3600 || object.size.x < 0.25f || object.size.x > 6000)
            std::abort();
        object.Translate(object.GetTransform(), object.GetBasePosition(), {3, 1, -2}, false, false);
        object.Rebuild();
        PersistStream out;
        object.Save(out);
        PersistStream again(out.Text());
        Accessory copy;
        copy.Load(again);
        if (copy.GetResourceName() != object.GetResourceName())
            std::abort();
    }
    EndFuzzInput(scene);
    return 0;
}
