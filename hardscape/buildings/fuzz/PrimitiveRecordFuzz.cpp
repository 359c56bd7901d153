// Box, cylinder and ramp records come from designs made anywhere: any bytes must read into a
// primitive that rebuilds and places itself in bounded time, whatever its numbers.
#include "core/Log.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/Ramp.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Exercise(GeomObj& object, const std::wstring& text)
{
    PersistStream stream(text);
    object.Load(stream);
    object.Rebuild();
    object.ClearChangeMask();
    // Turning and moving start from what was read.
    object.Rotate(kIdentityMatrix, {0, 0, 0}, object.GetBasePosition(), object.GetHeading(), 0.5f);
    object.Translate(kIdentityMatrix, object.GetBasePosition(), {1, 2, 3}, true, true);
    Mat4 flip = kIdentityMatrix;
    Mat4Scale(flip, -1, 1, 1);
    object.ApplyTransform(flip);
    for (float a : {object.Angles.x, object.Angles.y, object.Angles.z})
        if (!(a >= -180.0f && a < 180.0f))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    // The record as text, one byte a character, as a design's section reads.
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    BoxObj box;
    Exercise(box, text);
    Cylinder cylinder;
    Exercise(cylinder, text);
    Ramp ramp;
    Exercise(ramp, text);
    if (cylinder.MeshSides() < 3 || cylinder.MeshSides() > 60)
        std::abort();
    return 0;
}
