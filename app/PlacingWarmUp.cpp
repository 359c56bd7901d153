#include "app/PlacingWarmUp.h"

#include "app/App.h"
#include "app/LaunchOptions.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Vec3.h"
#include "document/Scene.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadPlantSymbolItems.h"
#include "plants/Plant.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/LightingRecord.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "tools/ToolHost.h"

#include <string>

namespace {
// The first short rest after start-up: the work holds the loop for half a second on a software
// renderer, so input that comes while it runs waits no longer than that. The loop's turns at
// rest come every 20 ms or sooner.
constexpr uint32_t kRestMs = 250, kTurnGapMs = 100;
bool g_done = false;
uint32_t g_lastTurn = 0, g_restStart = 0;

// The plant in a small plan view of its own, thrown away: a software renderer compiles each
// program for its states at its first draw, and the first plant in the design's plan would
// otherwise wait for the programs of its symbol and marks there.
void DrawInSmallPlan(Object& object)
{
    // What it looks like does not matter, only what it draws with: seen from 800 in above.
    constexpr float kHeight = 800;
    Mat4 view;
    Mat4LookAt(view, Vec3{0, kHeight, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 2, 1.0f, 1.0f, 2 * kHeight);
    LightingRecord lighting = LightingRecord::DeviceDefault();
    RenderTarget set;
    const int32_t size[2] = {64, 64};
    set.Create(size, nullptr, true);
    {
        RenderContext context(0, 1, &set, nullptr, CameraOfView(view), projection, kPi / 2, 1.0f, 2 * kHeight, 0,
                              &lighting, false);
        RenderContext* previous = RenderContext::Current();
        RenderContext::Activate(&context);
        CadPlantSymbolItems items(&object);
        g_Device->Render(&items, 0xFFFFFFFFu, nullptr);
        RenderContext::Activate(previous);
    }
    set.Release();
}
} // namespace

bool StepPlacingWarmUp(uint32_t nowMs)
{
    if (g_done)
        return false;
    // The rest counts from the first turn of an unbroken run of turns with nothing due: a frame
    // drawn in between (input, a change) starts it again.
    if (g_lastTurn == 0 || nowMs - g_lastTurn > kTurnGapMs)
        g_restStart = nowMs;
    g_lastTurn = nowMs ? nowMs : 1;
    if (nowMs - g_restStart < kRestMs || OpenDialogCount > 0)
        return false;
    const LaunchOptions& options = GetLaunchOptions();
    if (options.AutoTestMode || options.ExportSamplesMode) {
        g_done = true;
        return false;
    }
    if (!g_Device || !App::GetScene())
        return false;
    g_done = true;
    Plant::InitDefaultProps();
    const std::wstring path = Plant::DefaultProps().ValueOf(13);
    if (path.empty())
        return false;
    // A plant of the tool's defaults, as its preview is made, built outside the design and
    // deleted again: what it made stays in the caches the first real one reads.
    auto* plant = dynamic_cast<Plant*>(TheToolHost().CreateObject(Plant::kClassId));
    if (!plant)
        return false;
    plant->Setup(path, Vec3{0, 0, 0}, 0.0f, 0.0f);
    plant->Rebuild();
    DrawInSmallPlan(*plant);
    TheToolHost().DeleteObject(plant);
    return true;
}
