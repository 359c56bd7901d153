// Strip lights, sprinkler heads and sprinkler lines load their keys from designs, the clipboard
// and undo: any text must load into each, which then rebuilds (a shape without a curve, ranges
// and sweeps of any size) and saves without harm, and what it saves must load again alike.
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "lights/SprinklerHead.h"
#include "lights/SprinklerLine.h"
#include "lights/StripLight.h"
#include "lights/StripLightBatch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(const StripLight& s)
{
    if (!std::isfinite(s.length) || s.length < 0)
        std::abort();
    for (const StripLightBatch* b : s.batches.batches)
        if (!b || b->segmentCount < 1 || b->segmentCount > 512)
            std::abort();
}

void Check(const SprinklerLine& l)
{
    if (!std::isfinite(l.length) || l.length < 0)
        std::abort();
}

void Check(const SprinklerHead& h)
{
    // The area's outline has at most the control points of a full turn sampled, and the centre twice.
    if (!(h.BuildAngle() >= 10 && h.BuildAngle() <= 360) || !(h.BuildRadius() >= 12 && h.BuildRadius() <= 2400))
        std::abort();
    if (h.area.points.size() > 100000)
        std::abort();
}

template <class T>
void RoundTrip(const std::wstring& text)
{
    PersistStream in(text);
    T object;
    object.Load(in);
    object.Rebuild();
    Check(object);
    PersistStream out;
    object.Save(out);
    PersistStream again(out.Text());
    T copy;
    copy.Load(again);
    copy.Rebuild();
    Check(copy);
    PersistStream twice;
    copy.Save(twice);
    if (twice.Text() != out.Text())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    {
        std::wstring text;
        text.reserve(size);
        for (size_t i = 0; i < size; ++i)
            text += wchar_t(data[i]);
        RoundTrip<StripLight>(text);
        RoundTrip<SprinklerLine>(text);
        RoundTrip<SprinklerHead>(text);
    }
    EndFuzzInput(scene);
    return 0;
}
