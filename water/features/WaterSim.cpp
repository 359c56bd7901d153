/*
 * Runs a ripple simulation on two textures that swap roles, one holding the last state and the
 * other receiving the next. The constructor fits a cell grid to the surface's coordinate
 * rectangle, and CellOf and Inputs share that mapping, so sources and the drawn surface agree on
 * where a cell lies. Step swaps the states, lets due sources stamp the older one, then queues the
 * shader pass that turns it into the newer. A caller wanting the fresh state therefore calls Step
 * before Inputs.
 */
#include "water/features/WaterSim.h"

#include "core/CheckDx.h"
#include "core/Rect2.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/ScreenRectTransform.h"
#include "render/Texture.h"
#include "render/TextureViews.h"
#include "render/shaders/WaterRippleShader.h"
#include "render/shaders/WaterSimInputs.h"
#include "render/shaders/WaterSimShader.h"

#include <cmath>

namespace {
constexpr float kMinRange = 1.0f / 36.0f;
constexpr int kMaxCells = 2048;

// One cell per inch; a range below one inch still gets the smallest grid. A non-finite range
// (a surface with a NaN corner) counts as degenerate rather than reaching the int cast.
int CellCount(float range)
{
    if (!std::isfinite(range))
        return 4;
    // A coordinate unit spans 36 cells: a range of 2 gives 72, a range of 0.1 rounds to 4, and a
    // range of 60 would give 2160 and is held to 2048. The limits are tested on the double, before
    // the cast, so a huge range cannot overflow the int.
    const double cells = std::round(double(range) / (1.0 / 36.0));
    if (cells < 5)
        return 4;
    if (cells >= kMaxCells)
        return kMaxCells;
    return int(cells);
}

// Never answers zero, a negative or a non-finite value, so the constructor can divide by it.
// Reversed limits, as an empty surface gives, also end at the minimum.
float Range(float lo, float hi)
{
    const float range = hi - lo;
    return std::isfinite(range) && range > kMinRange ? range : kMinRange;
}

// The negated test also catches NaN, which fails every comparison and so lands in cell 0. With 8
// cells, 7.5 rounds to 8 and is held to 7.
int CellIndex(double at, int cells)
{
    const double rounded = std::round(at);
    if (!(rounded >= 0))
        return 0;
    return rounded > cells - 1 ? cells - 1 : int(rounded);
}
} // namespace

// Offset and scale bring a coordinate to 0..1 across the rectangle. For s from 2 to 4 the offset
// is -2, the scale 0.5 and the grid 72 cells wide, so s = 3 falls in cell 36.
WaterSim::WaterSim(const Rect2& rect, bool flowFlag) : flow(flowFlag)
{
    const float rangeS = Range(rect.minX, rect.maxX), rangeT = Range(rect.minY, rect.maxY);
    cellsX = CellCount(rangeS);
    cellsY = CellCount(rangeT);
    const bool finite = std::isfinite(rect.minX) && std::isfinite(rect.minY);
    offsetS = finite ? -rect.minX : 0;
    offsetT = finite ? -rect.minY : 0;
    scaleS = 1.0f / rangeS;
    scaleT = 1.0f / rangeT;
    if (g_D3DDevice) {
        for (int i = 0; i < 2; ++i)
            CheckDx(CreateTextureWithViews(gpu::Format::R16G16_Float, uint32_t(cellsX), uint32_t(cellsY),
                                           &textures[i], &targetViews[i], &resourceViews[i], nullptr, true, 4),
                    "watersim", __LINE__);
    }
    rippleStamp.Reset(TheDesignHost().LoadTexture(L"data\\effect\\ripple.dds", 0));
}

WaterSim::~WaterSim()
{
    for (int i = 0; i < 2; ++i) {
        gpu::SafeRelease(targetViews[i]);
        gpu::SafeRelease(resourceViews[i]);
        gpu::SafeRelease(textures[i]);
    }
}

void WaterSim::CellOf(float s, float t, int& cx, int& cy) const
{
    cx = CellIndex((double(s) + offsetS) * scaleS * cellsX, cellsX);
    cy = CellIndex((double(t) + offsetT) * scaleT * cellsY, cellsY);
}

void WaterSim::Inputs(WaterSimInputs& out) const
{
    out.state = resourceViews[current];
    out.placement[0] = offsetS;
    out.placement[1] = offsetT;
    out.placement[2] = scaleS;
    out.placement[3] = scaleT;
    out.extent[0] = float(cellsX);
    out.extent[1] = float(cellsY);
}

void WaterSim::AddSource(std::unique_ptr<WaterDisturbance> source)
{
    sources.push_back(std::move(source));
    // Makes the next Step see a long gap and run at once instead of waiting out the current
    // interval.
    lastStepTime = 0;
}

void WaterSim::RemoveSource(unsigned id)
{
    for (auto it = sources.begin(); it != sources.end(); ++it)
        if ((*it)->id == id) {
            sources.erase(it);
            lastStepTime = 0;
            return;
        }
}

void WaterSim::Stamp(const WaterDisturbance& source)
{
    ++lastStamps;
    auto* texture = static_cast<Texture*>(rippleStamp.Get());
    const int stampWidth = texture ? int(texture->width) : 0, stampHeight = texture ? int(texture->height) : 0;
    // The stamp covers a square of 2 * r cells a side around the source, so a radius of 2 covers 4
    // x 4 cells.
    const int r = source.radius == -1 ? stampWidth / 2 : source.radius;
    auto* shader = g_Device ? static_cast<WaterRippleShader*>(g_Device->GetShader(46)) : nullptr;
    if (!shader || !texture || stampWidth <= 0 || stampHeight <= 0)
        return;
    const int32_t rect[4] = {source.cellX - r, source.cellY - r, source.cellX + r, source.cellY + r};
    const float viewport[6] = {0, 0, float(cellsX), float(cellsY), 0, 1};
    const Mat4 placement = MakeScreenRectTransform(rect, viewport);
    // The whole stamp: scale 1 and no offset.
    const Mat4 uv = kIdentityMatrix;
    const int32_t grid[2] = {cellsX, cellsY};
    shader->AddStamp(targetViews[1 - current], texture->view, grid, placement, uv);
}

void WaterSim::Step()
{
    lastStamps = 0;
    const RenderContext* context = RenderContext::Current();
    if (!context || !(context->purpose & 0xbu))
        return;
    const float now = TheRenderHost().SimulationTime();
    // At most one step runs per call and missed time is not made up: a call 0.1 s after the last
    // step still advances the ripples by 1/30 s.
    if (now - lastStepTime < kStepLength) {
        stepLength = 0;
        return;
    }
    stepLength = kStepLength;
    lastStepTime = now;
    // From here on 1 - current is the state finished last time. Stamps go into it before the
    // shader reads it, so a new ripple already takes part in this step.
    current ^= 1;
    for (size_t i = 0; i < sources.size();) {
        WaterDisturbance& source = *sources[i];
        if (now < source.start) {
            ++i;
            continue;
        }
        const float t = now - source.start;
        const float period = source.onTime + source.offTime;
        // A period begins with its off time. With offTime 3 and onTime 2, a repeating source is
        // silent for phases 0 to 3 and fires from 3 to 5, at least 0.35 s apart. A source that
        // does not repeat fires on the first step at or after its start.
        const float phase = period > 0 ? std::fmod(t, period) : 0.0f;
        const bool fires = (phase >= source.offTime || !source.repeat) &&
                           (t - source.lastFire >= 0.35f || !source.repeat);
        if (!fires) {
            ++i;
            continue;
        }
        Stamp(source);
        // Counted from the source's start, like t. It must be set before the erase below, which
        // destroys the source.
        source.lastFire = t;
        if (!source.repeat)
            sources.erase(sources.begin() + ptrdiff_t(i));
        else
            ++i;
    }
    auto* shader = g_Device ? static_cast<WaterSimShader*>(g_Device->GetShader(47)) : nullptr;
    if (shader && resourceViews[0]) {
        const int32_t grid[2] = {cellsX, cellsY};
        shader->AddStep(resourceViews[1 - current], targetViews[current], grid, kStepLength, flow);
    }
    stepLength = 0;
}
