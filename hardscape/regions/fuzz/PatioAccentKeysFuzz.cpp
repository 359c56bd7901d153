// The keys of patios, their stairs and accents come from design files of any origin: whatever
// they hold must load into values these objects can build from, and the build must stay bounded.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AccentStrip.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioStairs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void FuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

// One object per class the text may be meant for; each reads it from the start.
template <class Class>
Class& LoadFuzzedKeys(Class& object, const std::wstring& text)
{
    PersistStream in(text);
    object.Load(in);
    return object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));

    Patio patio;
    LoadFuzzedKeys(patio, text);
    FuzzCheck(patio.CopingType <= 4);
    for (float v : {patio.Height, patio.Elevation, patio.CopingLength, patio.CopingHeight, patio.CopingOverhang})
        FuzzCheck(std::isfinite(v));
    patio.Rebuild();

    PatioStairs stairs;
    LoadFuzzedKeys(stairs, text);
    for (float v : {stairs.Rise, stairs.Run, stairs.TotalRise, stairs.Elevation, stairs.TreadHeight})
        FuzzCheck(std::isfinite(v));
    stairs.Rebuild();
    // At most the steps of the highest flight at the lowest rise.
    FuzzCheck(stairs.StepCount >= 0 && stairs.StepCount <= 151);

    AccentShape shape(App::AllocHandle());
    LoadFuzzedKeys(shape, text);
    FuzzCheck((shape.RenderPriority >> 24) == 3);
    FuzzCheck(std::isfinite(shape.MaxElev) && std::isfinite(shape.BorderWidth));
    shape.Rebuild();

    AccentStrip strip(App::AllocHandle());
    LoadFuzzedKeys(strip, text);
    FuzzCheck(std::isfinite(strip.Width));
    strip.Rebuild();
    return 0;
}
