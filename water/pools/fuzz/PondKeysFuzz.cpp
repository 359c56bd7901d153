// Pond sections come from design files of any origin: whatever they hold must load and build
// without a crash, and the water built from them must be finite and stand at most 2 in above the
// lowest point of the rim, whatever level, depth or rock size they ask for.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "water/features/WaterPool.h"
#include "water/pools/Pond.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void PondFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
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

    Pond pond;
    PersistStream in(text);
    pond.Load(in);
    pond.Rebuild();
    pond.BuildWater();
    pond.Rebuild();
    float rim = 3.4e38f;
    for (const Vec3& p : pond.GetShape()->poly.points)
        rim = std::min(rim, p.y);
    for (const auto& element : pond.water.elements) {
        PondFuzzCheck(std::isfinite(pond.waterHeight));
        PondFuzzCheck(pond.waterHeight <= rim + 2.0f + 1e-3f);
        if (const auto* surface = dynamic_cast<const WaterPool*>(element.get())) {
            for (const WaterPoolVertex& v : surface->vertices)
                PondFuzzCheck(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.s) &&
                              std::isfinite(v.t));
            for (uint32_t i : surface->indices)
                PondFuzzCheck(i < surface->vertices.size());
        }
    }
    return 0;
}
