// Extrusion, lathe and loft records come from designs made anywhere: any bytes must read into a
// solid that rebuilds, turns and moves in bounded time, whatever its counts and angles.
#include "core/Log.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/Loft.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <class Solid>
void Exercise(Solid& object, const std::wstring& text)
{
    // The calls build on one another: what Load made of the bytes is rebuilt, then turned and
    // moved from its own current transform, so an odd number in the record reaches each of these
    // steps.
    PersistStream stream(text);
    object.Load(stream);
    object.Rebuild();
    object.ClearChangeMask();
    object.Rotate(object.GetTransform(), {0, 0, 0}, {}, object.GetRotation(), 0.5f);
    object.Translate(object.GetTransform(), {0, 0, 0}, {1, 2, 3}, true, true);
    object.Translate(object.GetTransform(), {0, 0, 0}, {4, 0, 5}, false, false);
    Mat4 flip = kIdentityMatrix;
    Mat4Scale(flip, -1, 1, 1);
    object.TransformShape(flip);
    // The -1 scale mirrors the shape in x, which reverses the way its outline winds, so this
    // second rebuild meshes a mirrored solid.
    object.Rebuild();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    Extrusion extrusion;
    Exercise(extrusion, text);
    Lathe lathe;
    Exercise(lathe, text);
    // The angle test is a negated range because NaN fails both comparisons, so a NaN angle aborts
    // too.
    if (lathe.MeshSides() < 3 || lathe.MeshSides() > 60 || !(lathe.AxisAngle >= -3.1416f && lathe.AxisAngle < 3.1416f))
        std::abort();
    Loft loft;
    PersistStream stream(text);
    loft.Load(stream);
    loft.Rebuild();
    // A lift of 1e30 must still leave Elevation between -3600 and 3600, and the loft must rebuild
    // from there; NaN fails the check below as well.
    loft.Translate(loft.GetTransform(), {0, 0, 0}, {0, 1e30f, 0}, true, true);
    loft.Rebuild();
    if (!(loft.Elevation >= -3600 && loft.Elevation <= 3600))
        std::abort();
    return 0;
}
