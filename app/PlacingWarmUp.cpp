#include "app/PlacingWarmUp.h"

#include "app/App.h"
#include "animation/Character.h"
#include "app/LaunchOptions.h"
#include "catalog/Accessory.h"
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

#include <iterator>
#include <string>

namespace {
// The short rests after start-up, one object each: the plant's work holds the loop for half a
// second on a software renderer, the others' less, so input that comes while one runs waits no
// longer than that. The loop's turns at rest come every 20 ms or sooner.
constexpr uint32_t kRestMs = 250, kTurnGapMs = 100;
bool g_done = false;
uint32_t g_lastTurn = 0, g_restStart = 0;

// The object in a small plan view of its own, thrown away: a software renderer compiles each
// program for its states at its first draw, and the first such object in the design's plan would
// otherwise wait for the programs of its symbol, model and marks there.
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

// Each placing tool's default object, made as the tool's preview makes it, outside the design.
// Null when there is nothing to make.
Object* MakePlant()
{
    Plant::InitDefaultProps();
    const std::wstring path = Plant::DefaultProps().ValueOf(13);
    auto* plant = path.empty() ? nullptr : dynamic_cast<Plant*>(TheToolHost().CreateObject(Plant::kClassId));
    if (plant)
        plant->Setup(path, Vec3{0, 0, 0}, 0.0f, 0.0f);
    return plant;
}

Object* MakeAccessory()
{
    Accessory::InitDefaultProps();
    const PropList& table = Accessory::DefaultProps();
    const std::wstring path = table.Find(13) ? table.ValueOf(13) : std::wstring();
    auto* object = path.empty() ? nullptr : dynamic_cast<Accessory*>(TheToolHost().CreateObject(Accessory::kClassId));
    if (object)
        object->Setup(path, Vec3{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0f, false, false, true);
    return object;
}

Object* MakeCharacter()
{
    Character::InitDefaultProps();
    auto* character = dynamic_cast<Character*>(TheToolHost().CreateObject(Character::kClassId));
    if (character)
        character->PlaceAt(Vec3{0, 0, 0});
    return character;
}

// One object a rest: each holds the loop for a short while only, and input between them starts
// the rest again. The other placing tools' objects draw with the programs these leave ready.
Object* (*const kWarmUps[])() = {MakePlant, MakeAccessory, MakeCharacter};
size_t g_next = 0;
} // namespace

bool StepPlacingWarmUp(uint32_t nowMs)
{
    if (g_done)
        return false;
    // The rest counts from the first turn of an unbroken run of turns with nothing due: a frame
    // drawn in between (input, a change, the last warm-up's own work) starts it again.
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
    const size_t index = g_next++;
    g_done = g_next >= std::size(kWarmUps);
    // Built outside the design and deleted again: what it made stays in the caches the first
    // real one reads.
    Object* object = kWarmUps[index]();
    if (!object)
        return false;
    object->Rebuild();
    DrawInSmallPlan(*object);
    // The tool's object is marked in the plan while it is placed and selected once it is: the
    // marks draw with programs of their own.
    object->SetStateBits(Object::StateSelected, true);
    DrawInSmallPlan(*object);
    TheToolHost().DeleteObject(object);
    // The work held this turn: the next object waits for a rest of its own.
    g_lastTurn = 0;
    return true;
}
