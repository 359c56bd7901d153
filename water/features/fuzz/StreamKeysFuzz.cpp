// Stream sections come from design files of any origin: whatever they hold must load and
// rebuild without a crash, and the water built from them must hold no NaN.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "water/features/Stream.h"
#include "water/features/StreamWater.h"

#include <algorithm>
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));

    Stream stream;
    PersistStream in(text);
    stream.Load(in);
    FuzzCheck(stream.UpdatePriority == Stream::kUpdatePriority);
    FuzzCheck(!stream.AddGrass);
    stream.Rebuild();
    stream.BuildWater();

    // The water of the loaded outline and flow path on a lot large enough to hold it.
    StreamWaterInput input;
    for (const Vec3& p : stream.GetShape()->poly.points)
        input.outline.push_back({p.x, p.z});
    for (const Vec3& p : stream.flowPath.poly.points)
        input.flowSamples.push_back({p.x, p.z});
    input.flowPlanLength = stream.flowPath.poly.GetPlanLength();
    input.lotWidth = input.lotDepth = 100000;
    input.topologyHeight = std::isfinite(stream.TopologyHeight) ? std::clamp(stream.TopologyHeight, -3600.f, 3600.f) : 0;
    input.waterLevel = std::isfinite(stream.WaterLevel) ? std::clamp(stream.WaterLevel, 0.0f, 100.0f) : 0;
    StreamWaterMesh mesh;
    if (BuildStreamWaterMesh(input, mesh)) {
        for (const WaterVertex& v : mesh.vertices)
            FuzzCheck(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.u) &&
                      std::isfinite(v.v));
        for (uint32_t i : mesh.indices)
            FuzzCheck(i < mesh.vertices.size());
    }
    return 0;
}
