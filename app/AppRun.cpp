// The message and frame loop of App.
#include "app/App.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "app/FramePacing.h"
#include "app/LaunchOptions.h"
#include "app/PlacingWarmUp.h"
#include "app/StartupWindows.h"
#include "catalog/ResourceManagers.h"
#include "core/FrameTiming.h"
#include "document/Scene.h"
#include "objects/Control.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/window/InputSerial.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Termination.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "ui/BaseDialog.h"
#include "ui/UiTheme.h"
#include "walkthrough/WalkthroughSound.h"

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

namespace {
void (*g_purgeHook)() = nullptr;

// The view renders the frame; without one (tests of the loop alone) nothing is drawn. The
// device learns the frame's number and whether the scene update rebuilt an object, which
// decide the sun shadows a still camera refreshes.
void RenderView()
{
    if (!g_Device || !g_Device->context)
        return;
    g_Device->frameNumber = FrameCount;
    const Scene* scene = App::GetScene();
    g_Device->sceneRebuilt = scene && scene->LastRebuildFrame() == FrameCount && FrameCount != 0;
    if (View* view = TheAppState().view.get())
        view->RenderFrame();
}

FramePacing g_pacing;

// Whether the picture shown may stand still (see FramePacing): not in the automatic runs, which
// count their frames, nor during the walk, which moves by itself.
bool PictureCanRest(const LaunchOptions& options)
{
    if (options.AutoTestMode || options.ExportSamplesMode)
        return false;
    const Scene* scene = App::GetScene();
    return scene && !scene->walkthroughRunning;
}

// Whether the frame just drawn presented the picture of the one before.
bool PresentedSamePicture(uint64_t presentsBefore)
{
    uint64_t presents = 0;
    const bool same = g_D3DDevice && g_D3DDevice->PresentedSame(&presents);
    return same && presents == presentsBefore + 1;
}

uint64_t PresentsSoFar()
{
    uint64_t presents = 0;
    if (g_D3DDevice)
        g_D3DDevice->PresentedSame(&presents);
    return presents;
}

// A camera that moved owes one frame once it has stood still long enough for its scaled
// pictures to be drawn anew (View::CameraResting): that frame, and none in the wait before it,
// which shows the last pictures scaled as the frame after the move did. The program's clock
// stands between frames, so the wait is timed by the loop's own.
bool g_cameraRestOwed = false;

// How long the loop waited with its frame before the frame it draws next (FramePacing).
double g_leftOutSeconds = 0;

bool CameraRestFrameOwed()
{
    const View* view = TheAppState().view.get();
    if (!view)
        return false;
    const double now = static_cast<double>(App::GetMilliseconds()) / 1000.0;
    if (now < view->CameraRestsAt()) {
        g_cameraRestOwed = true;
        return false;
    }
    const bool owed = g_cameraRestOwed;
    g_cameraRestOwed = false;
    return owed;
}

// How long the loop at rest waits for a message before it asks again whether a frame is due: until
// the pacing's next frame or the camera's rest frame, at most this. Turning every few
// milliseconds to ask cost the resting program a hundredth of a processor by itself.
constexpr uint32_t kLongestRestWaitMs = 500;

uint32_t RestWaitMs(uint32_t now)
{
    uint32_t wait = std::min(g_pacing.MsUntilDue(now), kLongestRestWaitMs);
    if (const View* view = TheAppState().view.get(); view && g_cameraRestOwed) {
        const double until = view->CameraRestsAt() * 1000.0 - double(now);
        wait = std::min(wait, uint32_t(std::clamp(until, 0.0, double(kLongestRestWaitMs))));
    }
    return std::max<uint32_t>(wait, 1);
}

// A button counts as held only this long after the last input: a release the window system
// never passed on (a press on a button that the click itself took away, as the view's tabs do)
// left the toolkit's button state held until the next mouse event, and the loop drew at full
// rate a picture that did not change. A button truly held without input changes nothing by
// itself that the frames' own comparison would not see.
constexpr uint32_t kHeldButtonMs = 2000;

bool PictureBusy()
{
    static uint64_t serial = 0;
    static uint32_t lastInput = 0;
    const uint32_t now = App::GetMilliseconds();
    if (const uint64_t s = WindowInputSerial(); s != serial) {
        serial = s;
        lastInput = now;
    }
    if ((WindowButtonHeld() || Wnd::GetCapture()) && now - lastInput < kHeldButtonMs)
        return true;
    if (CameraRestFrameOwed())
        return true;
    const Scene* scene = App::GetScene();
    return scene && (scene->selectionChanged || scene->LastRebuildFrame() + 1 >= FrameCount);
}

// The program's processor time so far, all its threads: a software renderer draws a frame on
// every processor, so the frame's length on the loop's thread tells only part of its cost.
uint64_t ProcessorMs()
{
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0)
        return 0;
    return static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
}

float ClampStep(float step)
{
    if (!(step > 0.001f))
        return 0.001f;
    if (!(step < 0.1f))
        return 0.1f;
    return step;
}
} // namespace

AppState& TheAppState()
{
    static AppState state;
    return state;
}

const uint8_t* App::KeyTable() { return TheAppState().keyTable; }
void App::SetPurgeHook(void (*hook)()) { g_purgeHook = hook; }
void App::SetProgramActive(bool active) { TheAppState().programActive = active; }
void App::RequestClose() { TheAppState().closeRequested = true; }
bool App::CloseRequested() { return TheAppState().closeRequested; }

void App::PurgeResources()
{
    if (ResourceManagers* resources = Resources())
        resources->Sweep();
    if (g_purgeHook)
        g_purgeHook();
}

// The dialog base keeps the count: open dialogs and the pause button share it.
void App::OnDialogOpened() { BaseDialog::OnDialogOpened(); }
void App::OnDialogClosed() { BaseDialog::OnDialogClosed(); }

void App::DrawListeners()
{
    std::vector<Control*>& listeners = InputListeners();
    for (size_t i = listeners.size(); i-- > 0;)
        if (listeners[i])
            listeners[i]->Draw();
}

void App::Frame()
{
    AppState& state = TheAppState();
    ProgramTimeMs = GetMilliseconds();
    ProgramTime = static_cast<double>(ProgramTimeMs) / 1000.0;
    const double elapsed = ProgramTime - LastFrameTime;
    FrameDt = static_cast<float>(elapsed);
    Scene* scene = GetScene();
    if (FrameDt < 0.001f && !(scene && scene->selectionChanged))
        return;
    // Floating-point traps stay off: a library that switched them on must not end the program.
    std::fenv_t environment;
    std::feholdexcept(&environment);
    FrameDt = ClampStep(FrameDt);
    ++FrameCount;
    // A cursor the viewport warped stands for the queued mouse messages of its frame only.
    Viewport::frameNumber = FrameCount;
    LastFrameTime = ProgramTime;
    // The frames the loop left out (a still picture's rest, a moving picture's wait) would each
    // have moved the design's clock on: their time counts whole, so that what the design does by
    // its clock (a jet's next burst, a cycle's next phase) comes when it would have; the frame's
    // own step stays bounded.
    const double leftOut = std::clamp(g_leftOutSeconds, 0.0, std::max(elapsed, 0.0));
    g_leftOutSeconds = 0;
    if (scene && OpenDialogCount == 0) {
        const double before = SimTime;
        SimTime += ClampStep(static_cast<float>(elapsed - leftOut)) + leftOut;
        SimDt = ClampStep(static_cast<float>(SimTime - before));
    } else {
        SimDt = 0.0f;
    }
    DeletePendingControls();
    // The design brings the purge forward after it rebuilt objects.
    if (ProgramTime >= NextResourcePurge) {
        PurgeResources();
        NextResourcePurge = ProgramTime + 10.0;
    }
    // The key table is filled by the view's key handlers; entry 0 is no key.
    state.keyTable[0] = 0;
    // A listener may change the list: its length is read again after every call.
    std::vector<Control*>& listeners = InputListeners();
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i])
            listeners[i]->Update();
    // The walkthrough hears from where its camera looks.
    if (const Scene* current = GetScene(); current && current->walkthroughRunning)
        if (View* view = View::Current())
            PlaceSoundListener(view->Record().eye, view->Record().target);
    StepStartupTasks();
    RenderView();
}

int App::Run()
{
    AppState& state = TheAppState();
    // The program's processor time when the last frame ended: what it takes until the next one
    // counts as the wait's.
    uint64_t processorAfterFrame = ProcessorMs();
    // The last turn found no frame due and waited for a message (or the next frame's time).
    bool resting = false;
    for (;;) {
        const uint32_t t0 = GetMilliseconds();
        const bool rested = resting;
        resting = false;
        for (;;) {
            const bool handled = PumpWindowMessages();
            // Asked to end from outside: the close path once, which then asks nothing.
            if (TerminationRequested() && !state.terminating) {
                state.terminating = true;
                if (state.mainFrame)
                    state.mainFrame->SendMessage(WM_CLOSE, 0, 0);
                else
                    state.quit = true;
            }
            if (state.quit || ShuttingDown()) {
                ClearDefaultPropsRegistry();
                return ExitInstance();
            }
            Scene* scene = GetScene();
            if (scene && state.mainFrame && scene->selectionChanged && !state.mainFrame->IsLayingOut() &&
                !state.closeRequested)
                scene->RefreshPropertyPanel();
            if (GetMilliseconds() - t0 >= 8)
                break;
            // At rest the wait below already waited for the message: the loop asks at once
            // whether it calls for a frame.
            if (!handled && rested)
                break;
            if (!handled)
                WaitForWindowMessage(1);
        }
        AppWin* frame = state.mainFrame.get();
        if (!frame || frame->IsLayingOut())
            continue;
        if (state.closeRequested) {
            ProcessCloseRequest();
            continue;
        }
        if (!frame->HasView())
            continue;
        const LaunchOptions& options = GetLaunchOptions();
        if (!options.AutoTestMode && !options.ExportSamplesMode &&
            (frame->IsIconic() || !state.programActive || !Wnd::IsAppActive())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const uint32_t now = GetMilliseconds();
        if (!g_pacing.Due(now, WindowInputSerial(), PictureBusy(), PictureCanRest(options))) {
            // At rest: what a placing tool's first use would make is made now, not under its click.
            resting = !StepPlacingWarmUp(now);
            if (resting)
                WaitForWindowMessage(static_cast<int>(RestWaitMs(now)));
            continue;
        }
        const uint64_t presents = PresentsSoFar();
        // Every present of a picture that may rest is compared with the one before, so that the
        // first frame after input already tells whether the next one changes anything.
        if (g_D3DDevice)
            g_D3DDevice->ComparePresents(PictureCanRest(options));
        g_leftOutSeconds = static_cast<double>(g_pacing.WaitedMs(now)) / 1000.0;
        const uint64_t processorBefore = ProcessorMs();
        const uint64_t waitProcessor = processorBefore - std::min(processorAfterFrame, processorBefore);
        Frame();
        processorAfterFrame = ProcessorMs();
        g_pacing.Drawn(now, PresentedSamePicture(presents), GetMilliseconds(),
                       static_cast<uint32_t>(processorAfterFrame - processorBefore),
                       static_cast<uint32_t>(std::min<uint64_t>(waitProcessor, UINT32_MAX)));
    }
}
