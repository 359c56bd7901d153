// Water curtain and jumping jet sections come from files of any origin: they must load and build
// their water at once, without a crash and without a NaN in it.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "water/features/JumpingJet.h"
#include "water/features/WaterCurtain.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void CurtainFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

bool CurtainFuzzFinite(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));

    WaterCurtain curtain;
    PersistStream in(text);
    curtain.Load(in);
    curtain.Rebuild();
    curtain.BuildWater();
    // A stored spacing far below an inch gives no more streams than an inch would.
    CurtainFuzzCheck(curtain.pattern != 0 || !(curtain.length >= 0) ||
                     curtain.emitters.size() <= size_t(std::trunc(curtain.length)) + 1);
    for (const Vec3& e : curtain.emitters)
        CurtainFuzzCheck(CurtainFuzzFinite(e.x, e.y, e.z));
    for (const WaterCurtainVertex& v : curtain.rainVertices)
        CurtainFuzzCheck(CurtainFuzzFinite(v.x, v.y, v.z) && CurtainFuzzFinite(v.dx, v.dy, v.dz));

    JumpingJet jet;
    PersistStream jetIn(text);
    jet.Load(jetIn);
    CurtainFuzzCheck(std::isfinite(jet.flowRate) && std::isfinite(jet.onTime) && std::isfinite(jet.offTime));
    return 0;
}
