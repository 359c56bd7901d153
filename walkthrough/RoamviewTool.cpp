/*
 * Runs the first-person walk through the design, or plays a chosen camera path instead. Activate
 * saves the view, selection, pause count and path flags, moves the drawing window out over the
 * main window and takes the mouse; Deactivate gives these back. In between, the handlers record
 * mouse motion and held keys, and Update turns the record into heading, pitch and a step once per
 * frame, which ApplyMovement writes to the camera. When followedPath is set, Update hands the
 * frame to FollowPath instead. Dialogs opened during the walk end with RecentreCursor, so mouse
 * motion inside them does not turn the walker.
 */
#include "walkthrough/RoamviewTool.h"

#include "animation/FishFood.h"
#include "core/Random.h"
#include "objects/ObjectTable.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/EditViewsDlg.h"
#include "render/MeshMath.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Viewport.h"
#include "walkthrough/PathFrameTarget.h"
#include "walkthrough/RenderToFileDlg.h"
#include "walkthrough/RoamviewDlg.h"
#include "walkthrough/RoamviewMenu.h"
#include "platform/window/AltKeyCodes.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowOps.h"
#include "platform/vr/HeadsetSession.h"

#include "core/Angles.h"
#include "document/PathUtils.h"
#include "document/ProgramIdentity.h"
#include "core/Edition.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/WindowUtils.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "settings/ProgramSettings.h"
#include "settings/Settings.h"
#include "tools/ToolHost.h"
#include "ui/PerspToolbar.h"
#include "ui/UiHost.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/WalkthroughHost.h"
#include "walkthrough/ViewPictureExport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHeadingTurn = 0.017453292f;

Scene* DesignScene() { return TheDesignHost().OpenDesign(); }

// Yaw 0 looks along +z, pi/2 along +x; a positive pitch looks down.
Vec3 ViewDirection(float yaw, float pitch)
{
    // The result has length 1: with yaw pi/2 and pitch 0 it is (1, 0, 0).
    return {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

// The result lies in [-pi, pi): pi itself becomes -pi, and 3.5 becomes about -2.78.
float WrapPi(float a)
{
    while (a >= kPi)
        a -= kTwoPi;
    while (a < -kPi)
        a += kTwoPi;
    return a;
}

// Moves value towards goal by 0.75 of the way, never past it.
float SmoothTowards(float value, float goal)
{
    // From 0 towards a goal of 1, with a plain difference, successive calls give 0.75, 0.9375 and
    // so on.
    const float d = 0.75f * AngleDelta(value, goal);
    const float moved = value + d;
    return d >= 0 ? std::min(moved, goal) : std::max(moved, goal);
}

// Filter for the ground pick: only objects of these classes carry the walker. Terrain is asked for
// separately by the query's flags, and a null object is refused.
bool Walkable(const PickQuery&, Object* object)
{
    for (int id : {ClassIds::Deck, ClassIds::DeckStairs, ClassIds::Pool, ClassIds::PoolDecking, ClassIds::Patio,
                   ClassIds::PatioStairs, ClassIds::Pond})
        if (object && object->ClassId() == id)
            return true;
    return false;
}

Wnd* MainFrame() { return Wnd::FromHandle(MainWindow()); }

// Where the walk's window goes: over the main window, or over the whole monitor the middle of
// the main window lies on when the walk is full screen. Empty without a main window.
Rect PopupRect()
{
    const Wnd* frame = MainFrame();
    Rect rect = frame && frame->HasWindow() ? frame->GetWindowRect() : Rect{};
    const Settings* settings = Settings::Current();
    if (!rect.IsEmpty() && settings && settings->FullScreenRoamview) {
        const Point middle = rect.CenterPoint();
        const Rect monitor = GetMonitorWorkArea(middle.x, middle.y);
        if (!monitor.IsEmpty())
            rect = monitor;
    }
    return rect;
}

// The view's drawing window taken out of the main window onto the popup rectangle, or moved
// there again; false when there is no window to move.
bool ShowAsPopup(Viewport* viewport)
{
    const Rect rect = PopupRect();
    if (!viewport || !viewport->HasWindow() || rect.IsEmpty())
        return false;
    viewport->SetWindowText(Product().ProductName);
    return viewport->SetParent(nullptr, rect);
}

// The owner of the dialogs the walk opens: its own window, over which they show and to which
// the input goes back when they close (the main window stays disabled meanwhile).
Wnd* DialogOwner(View* view)
{
    if (view && view->viewport && view->viewport->HasWindow())
        return view->viewport;
    return view;
}

} // namespace

// ShowCursor keeps a display count in Windows, so each hide needs exactly one show; tying the pair
// to an object's lifetime keeps the count even.
RoamviewTool::HiddenCursor::HiddenCursor() { ::ShowCursor(false); }

RoamviewTool::HiddenCursor::~HiddenCursor() { ::ShowCursor(true); }

RoamviewTool::RoamviewTool() : Tool(kToolIndex) {}

RoamviewTool::~RoamviewTool() = default;

// Speeds for settings 0, 1 and 2, later multiplied by the frame step; a value outside these gets
// the middle speed.
float RoamviewTool::WalkingSpeedOf(int setting)
{
    return setting == 0 ? 72.0f : setting == 2 ? 288.0f : 144.0f;
}

float RoamviewTool::RunningSpeedOf(int setting)
{
    return setting == 0 ? 336.0f : setting == 2 ? 1152.0f : 480.0f;
}

// Full until 8, then fading to nothing at 8.75: at 8.375 the opacity is 0.5. The negated
// comparison makes a NaN time give 0.
float RoamviewTool::HintOpacity(float sinceEntry)
{
    if (!(sinceEntry < 8.75f))
        return 0.0f;
    return std::clamp(1.0f - (sinceEntry - 8.0f) / 0.75f, 0.0f, 1.0f);
}

// Takes the state to restore before changing it. The view is switched to camera 2 before its eye
// and target are saved, and the path is selected before SetFromEyeAt, because ApplyMovement at its
// end behaves differently with a path.
bool RoamviewTool::Activate()
{
    Tool::Activate();
    hintEnd = 0;
    entryTime = entrySimTime = 0;
    mouseIgnoreUntil = 0;
    followedPath = nullptr;
    pathFrame = -1;
    std::fill(std::begin(keyHeld), std::end(keyHeld), false);
    std::fill(std::begin(keyPressed), std::end(keyPressed), false);
    savedPauseCount = TheUiHost().PauseCount();
    savedSelection.clear();
    if (Scene* scene = DesignScene()) {
        scene->GetSelectedObjects(savedSelection, true);
        scene->ClearSelection();
    }
    if (View* view = CurrentView()) {
        savedView = view->currentView;
        view->SetView(2, false);
        eye = savedEye = view->cameras[2].eye;
        target = savedTarget = view->cameras[2].target;
    }
    // The walk starts level, whatever the camera's tilt; savedTarget keeps the tilt for
    // Deactivate.
    target.y = eye.y;
    // The walk takes its own window over the main window (or the monitor); input goes there.
    if (View* view = CurrentView())
        detached = ShowAsPopup(view->viewport);
    RecentreCursor();
    SelectCameraPath();
    SetFromEyeAt(eye, target);
    BeginCapture();
    // The walker looks with the mouse: a cursor would only stand in the view. The dialogs the
    // walk opens show it again while they are up.
    cursorGuard.reset();
    cursorGuard = std::make_unique<HiddenCursor>();
    // A design paused once when the walk begins walks on; leaving pauses it again.
    int& pauses = TheUiHost().PauseCount();
    // A count of 1 drops to 0 and, if the walkthrough is running, the sounds return; a count of 2
    // drops to 1 and the design stays paused.
    if (savedPauseCount > 0) {
        pauses = std::max(pauses - 1, 0);
        if (pauses == 0 && TheUiHost().WalkthroughRunning())
            TheUiHost().MuteDesignSounds(false);
    }
    PerspToolbar::UpdateAll();
    if (Wnd* frame = MainFrame(); frame && detached)
        frame->EnableWindow(false);
    return true;
}

// Undoes Activate from what that saved. The main window is enabled before the drawing window is
// moved back and given the focus, and detached is cleared late because the steps before still ask
// for it.
void RoamviewTool::Deactivate()
{
    EndCapture();
    if (Wnd* frame = MainFrame(); frame && detached)
        frame->EnableWindow(true);
    TheUiHost().PauseCount() = savedPauseCount;
    PerspToolbar::UpdateAll();
    // The drawing window goes back into the view, where the view's layout places it.
    View* current = CurrentView();
    if (detached && current && current->viewport && current->HasWindow()) {
        current->viewport->SetParent(current, current->GetClientRect());
        current->LayOut();
    }
    if (Scene* scene = DesignScene())
        scene->SetSelection(savedSelection);
    savedSelection.clear();
    if (View* view = CurrentView()) {
        view->cameras[2].eye = savedEye;
        view->cameras[2].target = savedTarget;
        view->SetView(savedView, true);
        view->UpdateCamera();
    }
    // The whole flag word is put back, and the path is marked changed only if it differs, so an
    // unaltered path gets no mark here.
    if (followedPath && followedPath->AdvFlags != savedPathFlags) {
        followedPath->AdvFlags = savedPathFlags;
        followedPath->MarkChanged(1);
    }
    if (followedPath)
        followedPath->chosen = false;
    followedPath = nullptr;
    frameTarget.reset();
    cursorGuard.reset();
    std::fill(std::begin(keyHeld), std::end(keyHeld), false);
    if (detached && current && current->HasWindow())
        current->SetFocus();
    detached = false;
    Tool::Deactivate();
}

// The middle of the viewport's client area; false without a viewport.
static bool RoamviewToolCursorCentre(int centre[2])
{
    const View* view = View::Current();
    if (!view || !view->viewport)
        return false;
    const int32_t* r = view->viewport->clientRect;
    centre[0] = (r[0] + r[2]) / 2;
    centre[1] = (r[1] + r[3]) / 2;
    return true;
}

// The cursor put at the point, which both positions the mouse look compares then hold.
static void RoamviewToolPlaceCursor(const int point[2], int cursor[2], int last[2])
{
    // Requires a current view with a viewport; callers ask RoamviewToolCursorCentre first, which
    // tests both.
    View::Current()->viewport->PlaceCursor(point);
    cursor[0] = last[0] = point[0];
    cursor[1] = last[1] = point[1];
}

// Ends any look in progress: the targets are set to the present angles, so smoothing has nothing
// left to do. Without a centred cursor lastKnown is cleared, and the next Update takes the
// position as its start without turning.
void RoamviewTool::RecentreCursor()
{
    int centre[2];
    if (TheWalkthroughHost().HoldsCursor() && RoamviewToolCursorCentre(centre)) {
        RoamviewToolPlaceCursor(centre, cursorPos, lastCursor);
        lastKnown = true;
    } else {
        // Wherever the cursor is, the next frame starts from it: no look jump.
        lastKnown = false;
    }
    targetPitch = pitch;
    targetYaw = yaw;
}

// Picks the path named in the settings, if the walk is to follow one. The chosen mark is set on
// the followed path and cleared on the other listed ones. The flags are saved before 0x18 is added
// so that Deactivate can put them back.
void RoamviewTool::SelectCameraPath()
{
    followedPath = nullptr;
    Settings* settings = Settings::Current();
    if (!settings || settings->RVType != 1)
        return;
    std::vector<ObjectHandle> paths;
    ListCameraPaths(paths);
    const int found = FindCameraPath(paths, settings->RVCameraName);
    Object* object = found >= 0 ? Object::FromHandle(paths[size_t(found)]) : nullptr;
    followedPath = object && object->ClassId() == RoamCam::kClassId ? static_cast<RoamCam*>(object) : nullptr;
    for (const ObjectHandle& h : paths)
        if (Object* o = Object::FromHandle(h); o && o->ClassId() == RoamCam::kClassId)
            static_cast<RoamCam*>(o)->chosen = o == followedPath;
    if (!followedPath) {
        // No path of that name: walk freely, and stay free next time too.
        settings->RVType = 0;
        return;
    }
    savedPathFlags = followedPath->AdvFlags;
    followedPath->AdvFlags |= 0x18;
    if (followedPath->AdvFlags != savedPathFlags)
        followedPath->MarkChanged(1);
    frameTarget.reset();
    if (View* view = CurrentView())
        FitFrameTarget(*view);
}

// The path's target is built around the viewport's own render target, so played frames land on
// screen. It is kept while pointer and size still match and dropped when the viewport has none, so
// that it does not go on referring to a target that was replaced.
void RoamviewTool::FitFrameTarget(View& view)
{
    RenderTarget* onScreen = view.viewport ? view.viewport->renderTarget : nullptr;
    if (!onScreen) {
        frameTarget.reset();
        return;
    }
    if (frameTarget && frameTarget->renderTarget == onScreen && frameTarget->width == onScreen->size[0] &&
        frameTarget->height == onScreen->size[1])
        return;
    frameTarget.reset();
    frameTarget = std::make_unique<PathFrameTarget>(onScreen->size[0], onScreen->size[1], onScreen);
}

// Gives the height for the eye, not the ground: a vertical ray through x and z finds the surface
// and the walk height is added. Ground at 12 and a height of 60 give 72. Where nothing is hit the
// ground counts as 0.
float RoamviewTool::WalkGroundHeight(const Vec3& p) const
{
    const Settings* settings = Settings::Current();
    const float height = settings ? settings->RVViewWalkHeight : 60.0f;
    float ground = 0;
    if (Scene* scene = DesignScene()) {
        PickQuery query;
        PickQuery::Init(query, {p.x, kGroundProbeTop, p.z}, {p.x, kGroundProbeBottom, p.z},
                        PickQuery::FilteredObjects | PickQuery::Terrain | 0x8, Walkable, nullptr, nullptr, 2);
        scene->PickRay(query);
        if (query.Hit)
            ground = query.HitPoint.y;
    }
    return ground + height;
}

void RoamviewTool::SetFromEyeAt(const Vec3& newEye, const Vec3& newTarget)
{
    eye = newEye;
    target = newTarget;
    if (Settings* settings = Settings::Current()) {
        // With the height at 0 WalkGroundHeight returns the bare ground. An eye at 70 over ground
        // at 10 then stores 60, and in a free walk the ApplyMovement call below puts the eye at 70
        // again.
        settings->RVViewWalkHeight = 0;
        const float ground = WalkGroundHeight(eye);
        settings->RVViewWalkHeight = eye.y - ground;
    }
    Vec3 d = target - eye;
    Vec3Normalize(d);
    // The quarter turn brings HeadingAngle's result to the yaw that ViewDirection expects.
    yaw = targetYaw = WrapPi(HeadingAngle(d) + kHalfPi);
    // Rounding can leave a unit vector's y slightly beyond 1, where asin gives NaN. The sign is
    // reversed below because positive pitch looks down: y = -0.5 becomes a pitch of about 0.52.
    const float y = std::clamp(d.y, -1.0f, 1.0f);
    pitch = targetPitch = std::fabs(y) < 0.00001f ? 0.0f : -std::asin(y);
    ApplyMovement({0, 0, 0}, 0);
}

// Moves the eye by a step given in the walker's own axes, x to the right and z ahead, then writes
// eye and target to the current camera. The y part is not used here; Update has already turned it
// into walk height. With a path only the camera is written.
void RoamviewTool::ApplyMovement(const Vec3& m, float speed)
{
    const float dt = TheRenderHost().FrameStep();
    if (!followedPath) {
        const Settings* settings = Settings::Current();
        if (settings && settings->RVViewAutoLevel && m.x * m.x + m.z * m.z != 0) {
            // Sixty degrees times the frame step, towards the horizon and no further; standing
            // still does not level the view.
            const float step = 1.0471976f * dt;
            targetPitch = targetPitch > 0 ? std::max(targetPitch - step, 0.0f) : std::min(targetPitch + step, 0.0f);
        }
        // Walking stays level whatever the pitch: the move turns with the heading alone.
        const float c = std::cos(yaw), s = std::sin(yaw);
        eye.x += (m.x * c + m.z * s) * speed * dt;
        eye.z += (-m.x * s + m.z * c) * speed * dt;
        eye.y = WalkGroundHeight(eye);
        eye.x = std::clamp(eye.x, -36000.0f, 72000.0f);
        eye.y = std::clamp(eye.y, -36000.0f, 36000.0f);
        eye.z = std::clamp(eye.z, -36000.0f, 72000.0f);
        target = eye + ViewDirection(yaw, pitch) * 100.0f;
    }
    if (View* view = CurrentView()) {
        view->cameras[size_t(std::clamp(view->currentView, 0, 2))].eye = eye;
        view->cameras[size_t(std::clamp(view->currentView, 0, 2))].target = target;
        view->UpdateCamera();
    }
}

// Shows the film frame due now and puts eye and target where that frame looks from. If nothing can
// be rendered the poses are still sampled, so the camera can follow the path all the same.
void RoamviewTool::FollowPath()
{
    if (!followedPath)
        return;
    // The film loops from the moment the walkthrough began; frame 0 until the path has sampled
    // its poses.
    const long long count = static_cast<long long>(followedPath->Poses().size());
    long long frame = 0;
    if (count > 0) {
        // At a rate of 30 with 240 poses, a time of 10 gives 300, which is frame 60 of the second
        // round. The clamp keeps llround in range, and a non-finite product gives frame 0.
        const double played = (SimTime - entrySimTime) * double(followedPath->CachedRate());
        frame = std::isfinite(played) ? std::llround(std::clamp(played, -1e15, 1e15)) % count : 0;
        // The C++ remainder keeps the sign: -5 over 240 frames stays -5 and becomes 235.
        if (frame < 0)
            frame += count;
    }
    pathFrame = int(frame);
    View* view = CurrentView();
    if (view && g_Device) {
        view->UpdateRenderContext(2);
        FitFrameTarget(*view);
    }
    if (view && g_Device && frameTarget && frameTarget->renderTarget && frameTarget->height > 0) {
        const RenderContext* viewContext = view->cameras[2].renderContext.get();
        Mat4 projection;
        Mat4PerspectiveFov(projection, view->fov, float(frameTarget->width) / float(frameTarget->height), 6, 48000);
        LightingRecord lighting = viewContext ? viewContext->lighting : LightingRecord::DeviceDefault();
        if (const Settings* settings = Settings::Current())
            lighting.featureFlags = settings->RP_Roamview;
        // Played frames are the walkthrough's own, never the accumulated render of a still picture.
        lighting.mode = 1;
        const Camera identity;
        RenderContext context(2, 2, frameTarget->renderTarget, nullptr, identity, projection, view->fov, 6, 48000,
                              TheRenderHost().NextId(), &lighting, true);
        if (viewContext) {
            context.skyStyle = viewContext->skyStyle;
            context.moonStyle = viewContext->moonStyle;
            context.northAngle = viewContext->northAngle;
            context.probe = viewContext->probe;
        }
        RenderContext* previous = RenderContext::Current();
        RenderContext::Activate(&context);
        followedPath->RenderFrame(*frameTarget, pathFrame, false, nullptr, 30);
        // Shown only now that the transition is blended in.
        g_Device->CheckDeviceRemoved(g_D3DDevice ? g_D3DDevice->Present(g_Device->backBuffer, false) : gpu::kOk);
        RenderContext::Activate(previous);
    } else {
        followedPath->SamplePoses(30);
    }

    // The design's sounds are heard from where the film looks.
    const std::vector<CameraPose>& poses = followedPath->Poses();
    if (!poses.empty()) {
        // The pose list may have been sampled anew since pathFrame was computed, so the index is
        // clamped to its present length.
        const CameraPose& pose = poses[size_t(std::clamp(pathFrame, 0, int(poses.size()) - 1))];
        eye = pose.eye;
        target = pose.target;
        ApplyMovement({0, 0, 0}, 0);
    }
}

// The order within a frame matters: mouse motion sets the target angles, smoothing moves the real
// ones after them, then keys and headset decide the step. A turn key moves only targetYaw, after
// smoothing, so it shows from the next frame on.
void RoamviewTool::Update()
{
    const double now = TheRenderHost().ProgramTime();
    const float dt = TheRenderHost().FrameStep();
    // Time starts at the first frame, not in Activate, so a slow start does not eat into the film.
    if (entryTime == 0) {
        entryTime = now;
        entrySimTime = SimTime;
    }
    if (followedPath) {
        FollowPath();
        return;
    }
    const Settings* settings = Settings::Current();
    float speed = WalkingSpeedOf(settings ? settings->RVWalkSpeed : 1);

    // Mouse look from the motion since the last frame.
    if (lastKnown) {
        float dx = float(cursorPos[0] - lastCursor[0]), dy = float(cursorPos[1] - lastCursor[1]);
        // Motion is dropped until the set time; the cursor positions are still taken over below,
        // so it does not come back later as a jump.
        if (mouseIgnoreUntil > 0) {
            if (mouseIgnoreUntil > now)
                dx = dy = 0;
            else
                mouseIgnoreUntil = 0;
        }
        const float vertical = settings ? settings->RVViewFactors[1] : 0.005f;
        const float horizontal = settings ? settings->RVViewFactors[0] : 0.005f;
        // With the factor 0.005, 40 pixels down turn the view 0.2 radians down; inversion flips
        // the sign. Only pitch is limited, as yaw may go all the way round.
        targetPitch = std::clamp(targetPitch + dy * (settings && settings->RVViewInverted ? -vertical : vertical),
                                 -kPitchLimit, kPitchLimit);
        targetYaw += dx * horizontal;
    }
    lastCursor[0] = cursorPos[0];
    lastCursor[1] = cursorPos[1];
    lastKnown = true;
    // Held near the view's middle, the cursor never meets the screen's edge and the mouse turns
    // the walker without end; small motions leave it where it is.
    int centre[2];
    if (capturing && TheWalkthroughHost().HoldsCursor() && RoamviewToolCursorCentre(centre) &&
        (std::abs(centre[0] - cursorPos[0]) > 20 || std::abs(centre[1] - cursorPos[1]) > 20)) {
        // Both positions are set to the centre, so the jump of the cursor does not count as a
        // look.
        RoamviewToolPlaceCursor(centre, cursorPos, lastCursor);
    }

    // Both angles shift by a full turn together, which keeps their difference and so the smoothing
    // unchanged.
    if (targetYaw > kTwoPi) {
        targetYaw -= kTwoPi;
        yaw -= kTwoPi;
    } else if (targetYaw < -kTwoPi) {
        targetYaw += kTwoPi;
        yaw += kTwoPi;
    }
    const float yawBefore = yaw, pitchBefore = pitch;
    yaw = SmoothTowards(yaw, targetYaw);
    pitch = SmoothTowards(pitch, targetPitch);

    Vec3 m{0, 0, 0};
    int turn = 0;
    // Later tests win: with Up and Down both held the walker goes back, and W or S overrides the
    // arrows and the mouse button.
    if (Held(VK_UP))
        m.z = 1;
    if (Held(VK_DOWN))
        m.z = -1;
    if (Held(VK_ADD))
        m.y = 1;
    if (Held(VK_SUBTRACT))
        m.y = -1;
    if (Held(VK_LEFT))
        turn = -1;
    if (Held(VK_RIGHT))
        turn = 1;
    // The key of '+' and '=' raises the eye, the one of '-' and '_' lowers it.
    if (Held(VK_OEM_PLUS))
        m.y = 1;
    if (Held(VK_OEM_MINUS))
        m.y = -1;
    const bool swap = settings && settings->RVSwapMouseButtons;
    if ((buttonsDown & (swap ? MK_LBUTTON : MK_RBUTTON)) != 0)
        m.z = 1;
    if (Held('W'))
        m.z = 1;
    if (Held('S'))
        m.z = -1;
    if (Held('A'))
        m.x = -1;
    if (Held('D'))
        m.x = 1;
    const bool shift = TheToolHost().KeyHeld(MK_SHIFT);
    // Cleared after the keys are read. OnKeyUp leaves this record alone, so a key pressed and
    // released between two frames is still on record until here.
    std::fill(std::begin(keyPressed), std::end(keyPressed), false);
    // Shift or the strafe setting makes the arrows' turn a sidestep, which replaces one from A or
    // D. Shift also switches to running speed.
    if (shift || (settings && settings->RVViewStrafe)) {
        if (turn != 0)
            m.x = float(turn);
        turn = 0;
    }
    if (shift)
        speed = RunningSpeedOf(settings ? settings->RVRunSpeed : 1);
    // Under a headset its controllers walk: a snap turn at once, the sticks move, the
    // triggers raise and lower the eye, A throws food.
    if (View* view = View::Current(); view && view->headset) {
        view->headset->PollInput(shift || (settings && settings->RVViewStrafe), now);
        const HeadsetInput& input = view->headset->input;
        if (input.snapTurn != 0) {
            // The target must follow at once, otherwise smoothing would pull the snap back.
            yaw += float(input.snapTurn) * input.turnStep;
            targetYaw = yaw;
        }
        if (std::fabs(input.stickStrafe) > 0.00001f || std::fabs(input.stickForward) > 0.00001f) {
            m.x = input.stickStrafe;
            m.z = input.stickForward;
        }
        if (input.vertical != 0)
            m.y = input.vertical > 0 ? 1.0f : -1.0f;
        if (input.aPressed)
            ThrowFishFood();
    }

    // Nothing moves or turns, so the ground pick and camera update are skipped and the height ramp
    // is rewound.
    if (m.x * m.x + m.y * m.y + m.z * m.z < 1e-10f && turn == 0 && std::fabs(yaw - yawBefore) < 0.00001f &&
        std::fabs(pitch - pitchBefore) < 0.00001f) {
        heightKeyStart = 0;
        return;
    }
    if (m.y != 0) {
        if (heightKeyStart == 0)
            heightKeyStart = now;
        if (Settings* writable = Settings::Current()) {
            // The rate grows with the time the key is held: 0 in the first frame, 240 after 1, and
            // at most 960 from 4 on. The height stays within 24 to 3600.
            const float rate = 120.0f * std::min(2.0f * float(now - heightKeyStart), 8.0f);
            writable->RVViewWalkHeight = std::clamp(writable->RVViewWalkHeight + rate * m.y * dt, 24.0f, 3600.0f);
        }
    } else {
        heightKeyStart = 0;
    }
    if (turn != 0)
        targetYaw += float(turn) * (settings ? settings->RVViewTurnSpeed : 60.0f) * kHeadingTurn * dt;
    ApplyMovement(m, speed);
}

void RoamviewTool::DrawOverlay(int pass)
{
    (void)pass;
    // Left before entryTime is touched: Update sets it together with entrySimTime, which the film
    // needs.
    if (followedPath)
        return;
    const double now = TheRenderHost().ProgramTime();
    if (entryTime == 0)
        entryTime = now;
    if (hintEnd == 0)
        hintEnd = float(entryTime + 8.75);
}

bool RoamviewTool::OnMouseMove(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    return true;
}

// Both positions move to the click, so motion not yet taken by Update is dropped. This button
// throws food unless the buttons are swapped; then it walks and OnRButtonDown throws.
bool RoamviewTool::OnLButtonDown(int x, int y)
{
    cursorPos[0] = lastCursor[0] = x;
    cursorPos[1] = lastCursor[1] = y;
    lastKnown = true;
    const Settings* settings = Settings::Current();
    if (TheEdition().fishFood && !followedPath && !(settings && settings->RVSwapMouseButtons))
        ThrowFishFood();
    return true;
}

bool RoamviewTool::OnRButtonDown(int, int)
{
    const Settings* settings = Settings::Current();
    if (TheEdition().fishFood && !followedPath && settings && settings->RVSwapMouseButtons)
        ThrowFishFood();
    return true;
}

void RoamviewTool::ThrowFishFood()
{
    const Settings* settings = Settings::Current();
    Scene* scene = DesignScene();
    if (!settings || !settings->FishFood || followedPath || !scene)
        return;
    float basePitch = pitch, baseYaw = yaw;
    // Under a headset the throw follows the head, whose angles are negated to fit the signs of
    // pitch and yaw here.
    if (View* view = CurrentView(); view && view->headset) {
        Mat4 head;
        std::copy(std::begin(view->headset->HeadPose().m), std::end(view->headset->HeadPose().m), head.m);
        Vec3 angles;
        Mat4Decompose(head, angles);
        basePitch = -angles.x;
        baseYaw = yaw - angles.y;
    }
    // Five pellets spread over ten degrees each way about the view.
    constexpr float kSpread = 0.17453292f, kHalfSpread = 0.08726646f;
    for (int k = 0; k < 5; ++k) {
        const float r1 = RandomUnit();
        const float r2 = RandomUnit();
        Mat4 turn = kIdentityMatrix;
        // A random value of 0 gives 5 degrees to one side and 0.5 gives none; pitch and heading
        // draw their values separately.
        Mat4RotateX(turn, basePitch + r1 * kSpread - kHalfSpread);
        Mat4RotateY(turn, baseYaw + r2 * kSpread - kHalfSpread);
        auto* food = static_cast<FishFood*>(ObjectTable::CreateControl(FishFood::kClassId));
        if (!food)
            continue;
        food->position = {eye.x, eye.y - 6, eye.z};
        food->velocity = TransformNormal({0, 48, 120}, turn);
        food->pond = kNoHandle;
        food->flying = true;
        food->expiryTime = float(SimTime + 120);
        scene->AppendEffect(food);
    }
}

bool RoamviewTool::OnKeyUp(int key)
{
    if (key > 0 && key < 256)
        keyHeld[key] = false;
    return true;
}

// Commands return early and are not recorded as held; the remaining keys are, for Update to read.
// Codes outside 1 to 255 are not recorded, as they would index outside the range used.
bool RoamviewTool::OnKeyDown(int key)
{
    if (key == VK_ESCAPE) {
        if (Scene* scene = DesignScene())
            scene->StopWalkthrough();
        return true;
    }
    // While a path plays only Esc acts.
    if (followedPath)
        return false;
    if (key == VK_F1) {
        ShowKeyMenu();
        return true;
    }
    if (key == VK_PAUSE) {
        PerspToolbar::PauseOrResume();
        return true;
    }
    // Enter alone does nothing; with Alt it switches between the main window's place and the
    // whole monitor.
    if (key == VK_RETURN) {
        if (Held(VK_MENU))
            ToggleFullScreen();
        return true;
    }
    // F3, F7, F9; V and F6.
    if (key == VK_F1 + 2) {
        ShowEnvironmentSettings();
        return true;
    }
    if (key == VK_F1 + 4) {
        SaveScreenshot();
        return true;
    }
    if (key == VK_F1 + 6) {
        ShowGraphicsSettings();
        return true;
    }
    if (key == VK_F1 + 8) {
        ShowProgramSettings();
        return true;
    }
    if (key == 'V' || key == VK_F1 + 5) {
        EditViewpoints();
        return true;
    }
    if (key > 0 && key < 256)
        keyHeld[key] = keyPressed[key] = true;
    return true;
}

void RoamviewTool::ToggleFullScreen()
{
    // The setting is flipped first because PopupRect reads it to choose the rectangle.
    if (Settings* settings = Settings::Current()) {
        settings->FullScreenRoamview = !settings->FullScreenRoamview;
        settings->SavePreference("FullScreenRoamview");
    }
    View* view = CurrentView();
    if (!view)
        return;
    if (detached)
        ShowAsPopup(view->viewport);
    RecentreCursor();
    if (frameTarget) {
        frameTarget.reset();
        FitFrameTarget(*view);
    }
    view->UpdateCamera();
}

// The menu only reports a number; the action runs after DoModal has returned, so its dialog does
// not open over the menu.
void RoamviewTool::ShowKeyMenu()
{
    View* view = View::Current();
    // The headset shows no dialogs.
    if (!view || view->headset)
        return;
    Wnd* owner = DialogOwner(view);
    RoamviewMenu menu(owner);
    if (menu.DoModal(owner) == IDOK) {
        if (menu.chosen == 2)
            ShowEnvironmentSettings();
        else if (menu.chosen == 3)
            SaveScreenshot();
        else if (menu.chosen == 4)
            EditViewpoints();
        else if (menu.chosen == 5)
            ShowGraphicsSettings();
    }
    RecentreCursor();
}

void RoamviewTool::ShowEnvironmentSettings()
{
    View* view = View::Current();
    if (followedPath || !view)
        return;
    TheWalkthroughHost().EnvironmentSettings(DialogOwner(view));
    RecentreCursor();
}

void RoamviewTool::ShowGraphicsSettings()
{
    View* view = View::Current();
    if (followedPath || !view)
        return;
    TheWalkthroughHost().GraphicsSettings(DialogOwner(view));
    RecentreCursor();
}

void RoamviewTool::ShowProgramSettings()
{
    View* view = View::Current();
    if (followedPath || !view)
        return;
    Wnd* owner = DialogOwner(view);
    ProgramSettings dialog(owner);
    dialog.DoModal(owner);
    RecentreCursor();
}

// Writes nothing unless the dialog is confirmed and names a file; the walk stays where it is
// either way.
void RoamviewTool::SaveScreenshot()
{
    View* view = View::Current();
    if (followedPath || !view)
        return;
    Wnd* owner = DialogOwner(view);
    RenderToFileDlg dialog(owner, 0, false);
    if (dialog.DoModal(owner) == IDOK && !dialog.fileName.empty()) {
        ExportViewPicture(*view, dialog.fileName, dialog.size, dialog.pictureKind, dialog.renderStyle);
    }
    RecentreCursor();
}

// The dialog leaves a restored viewpoint in camera 2. It must be taken into eye and target here,
// or the next ApplyMovement would overwrite it with the old walk position.
void RoamviewTool::EditViewpoints()
{
    View* view = View::Current();
    if (followedPath || !view)
        return;
    EditViewsDlg dialog;
    const bool restored = dialog.DoModal(DialogOwner(view)) == IDOK && dialog.restored;
    // The walk goes on from a restored viewpoint; the mouse's motion while the dialog was open
    // turns nothing.
    if (restored) {
        SetFromEyeAt(view->cameras[2].eye, view->cameras[2].target);
        mouseIgnoreUntil = TheRenderHost().ProgramTime() + 1.0;
    }
    RecentreCursor();
}
