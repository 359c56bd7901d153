// Fences, panel fences and their gates come from design files of any origin: whatever their
// keys say, each must read into values it can build from, and the builds must end.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The bytes as the text of one object's keys; the first byte picks which objects read it.
std::wstring TextOf(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    return text;
}

void CheckGate(float width, float angle)
{
    if (!std::isfinite(width) || !(width > 0.0f) || !(std::fabs(angle) <= 160.0f))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    if (size == 0)
        return 0;
    const int which = data[0] % 3;
    const std::wstring text = TextOf(data + 1, size - 1);

    if (which == 0) {
        PanelFence fence;
        PersistStream in{std::wstring_view(text)};
        fence.Load(in);
        if (!(fence.Width >= 1.0f && fence.Width <= 144.0f) || !(fence.Height >= 1.0f && fence.Height <= 240.0f))
            std::abort();
        fence.Rebuild();
        if (!std::isfinite(fence.FenceLength) || fence.FenceLength < 0.0f)
            std::abort();
        // A gate on every segment of what was read.
        PanelFenceGate gate;
        gate.SetModel(PanelFenceGate::kDefaultModel);
        const Shape* shape = fence.GetShape();
        if (!shape->curves.empty())
            for (const CurvePoint& p : shape->curves[0]->points) {
                HostLink link{fence.Handle().Index, fence.Handle().Magic, p.id, 0.5f};
                Mat4 m;
                fence.GetGateMatrix(m, link, gate.Width, gate.NaturalWidth);
                if (!std::isfinite(link.Dist))
                    std::abort();
            }
        return 0;
    }
    if (which == 1) {
        Fence fence;
        PersistStream in{std::wstring_view(text)};
        fence.Load(in);
        fence.Rebuild();
        if (!std::isfinite(fence.FenceLength) || fence.FenceLength < 0.0f)
            std::abort();
        return 0;
    }
    {
        FenceGate gate{kNoHandle};
        PersistStream in{std::wstring_view(text)};
        gate.Load(in);
        CheckGate(gate.Width, gate.OpenAngle);
        gate.Rebuild();
        PanelFenceGate panelGate;
        PersistStream again{std::wstring_view(text)};
        panelGate.Load(again);
        CheckGate(panelGate.Width, panelGate.OpenAngle);
        panelGate.Rebuild();
    }
    return 0;
}
