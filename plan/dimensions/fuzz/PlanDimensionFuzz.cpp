// Plan texts and dimensions come from design files of any origin: whatever their keys say, each
// must read into values it can build from, and its rebuild must end with finite geometry.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "plan/dimensions/CadDim.h"
#include "plan/dimensions/CadRadialDim.h"
#include "plan/objects/CadText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::wstring TextOf(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    return text;
}

void CheckFinite(const Vec3& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    if (size == 0)
        return 0;
    const std::wstring text = TextOf(data + 1, size - 1);
    PersistStream in{std::wstring_view(text)};
    switch (data[0] % 3) {
    case 0: {
        CadText plan;
        plan.Load(in);
        plan.Rebuild();
        if (!(plan.Height >= 1.0f) || !std::isfinite(plan.Height))
            std::abort();
        CheckFinite(plan.Pos);
        break;
    }
    case 1: {
        CadDim dim;
        dim.Load(in);
        dim.Rebuild();
        if (dim.Lines.size() > 4)
            std::abort();
        CheckFinite(dim.TextAnchor);
        break;
    }
    default: {
        CadRadialDim dim;
        dim.Load(in);
        dim.Rebuild();
        if (dim.Lines.size() > 5)
            std::abort();
        break;
    }
    }
    return 0;
}
