/*
 * Keeps three camera records, turns the current one into view and projection matrices, renders
 * frames from it to the window or a headset, and converts between screen pixels and design
 * coordinates. The drag and zoom methods work out a new eye and target, hold them in bounds with
 * ClampToDesignArea and KeepAboveGround, save them with Store and finish in UpdateCamera.
 * UpdateCamera rebuilds the matrices that picking reads, so a stored camera has no effect on
 * GetPickRay until it has run. RenderFrame refreshes the record's render context, activates it for
 * the draw and then restores the previous one. A negative currentView marks that no view is
 * settled, and the code then falls back to view 2.
 */
#include "render/View.h"

#include "core/Box3.h"
#include "core/ClipSegmentByPlanes.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "core/Log.h"
#include "platform/vr/HeadsetSession.h"
#include "platform/window/WindowMessages.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/Device.h"
#include "render/GI.h"
#include "render/ProbeMgr.h"
#include "render/RenderTarget.h"
#include "render/Rulerbar.h"
#include "render/RulerOrigin.h"
#include "render/ViewSettings.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "shape/SnapEngine.h"
#include "ui/ScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The most recently constructed view. PostNcDestroy clears it only if it still points at the view
// going away, so a newer view is not lost.
View* g_view = nullptr;

constexpr float kDegree = 0.017453292f;
// Stops short of straight down, where the direction would have no horizontal part left to take a
// heading from.
constexpr float kMaxPitch = 1.553343f; // 89 degrees
// In plan the eye height sets the zoom: the window shows twice this height of the design from top
// to bottom.
constexpr float kPlanMinHeight = 12, kPlanMaxHeight = 26400;
constexpr float kMaxPerspDistance = 9600;
constexpr float kMaxEyeHeight = 36000;

const Settings* CurrentSettings() { return Settings::Current(); }

// Falls back to 60 degrees while there are no settings.
float PerspFovRadians()
{
    const Settings* s = CurrentSettings();
    return (s ? s->PerspFov : 60.0f) * kDegree;
}

// Pitch of a direction, downwards positive; level for a nearly flat one.
float PitchOf(const Vec3& v)
{
    Vec3 n = v;
    Vec3Normalize(n);
    if (std::fabs(n.y) < 1e-5f)
        return 0;
    return -std::asin(std::clamp(n.y, -1.0f, 1.0f));
}

Vec3 Transform(const Vec3& p, const Mat4& m)
{
    Vec3 out = p;
    Mat4TransformPoints(m, &out, 1);
    return out;
}

// The pitch is put in before the heading. Rotations do not commute, so swapping the two calls
// would give a different orientation.
Mat4 PitchHeading(float pitch, float heading)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateX(m, pitch);
    Mat4RotateY(m, heading);
    return m;
}

Vec3 ForwardAxis(const Mat4& m) { return {m[8], m[9], m[10]}; }

// Gives s as the fraction of the way from origin to farPoint, 0 at the first and 1 at the second.
// It is not limited to that range, so a caller that wants a hit within the segment must check it.
// A parallel ray returns false and leaves s untouched.
bool RayHitsPlane(const Vec3& origin, const Vec3& farPoint, const Plane& plane, float& s)
{
    const Vec3 dir = farPoint - origin;
    const float denominator = Dot(plane.normal, dir);
    if (denominator == 0)
        return false;
    s = (-plane.d - Dot(plane.normal, origin)) / denominator;
    return true;
}

// The ground plane y = 0 within the segment.
bool GroundHit(const Vec3& origin, const Vec3& farPoint, Vec3& hit)
{
    const Vec3 dir = farPoint - origin;
    if (dir.y == 0)
        return false;
    // From height 100 to height -300 this gives -100 / -400 = 0.25, a quarter of the way along. A
    // negative t means the ground lies behind the origin, and a t above 1 that it lies past the
    // far point.
    const float t = -origin.y / dir.y;
    if (t < 0 || t > 1)
        return false;
    hit = origin + dir * t;
    return true;
}

} // namespace

ViewCamera::ViewCamera()
{
    // A small starting size; UpdateCamera or UpdateRenderContext initialises the context with the
    // viewport's target once there is one.
    const int32_t size[2] = {8, 8};
    renderContext = std::make_unique<RenderContext>(2, size);
}

ViewCamera::~ViewCamera() = default;

View::View()
    : projection(kIdentityMatrix), viewProjection(kIdentityMatrix), inverseViewProjection(kIdentityMatrix),
      hScroll(std::make_unique<ScrollBar>(false)), vScroll(std::make_unique<ScrollBar>(true))
{
    g_view = this;
}

View::~View()
{
    // The target set goes while the window it is presented on still exists.
    if (m_ownViewport)
        m_ownViewport->ReleaseTarget();
    DestroyWindow();
    PostNcDestroy();
    // The rulers and the origin box are raw pointers owned by this view.
    delete hRuler;
    delete vRuler;
    delete rulerOrigin;
}

void View::PostNcDestroy()
{
    if (g_view == this)
        g_view = nullptr;
}

View* View::Current() { return g_view; }

// Without a viewport both sizes read 16, so divisions by them still work.
int View::ClientWidth() const { return viewport ? viewport->clientRect[2] - viewport->clientRect[0] : 16; }
int View::ClientHeight() const { return viewport ? viewport->clientRect[3] - viewport->clientRect[1] : 16; }

void View::FillPickContext(RenderContext& out) const
{
    const float* vp = viewport ? viewport->d3dViewport : nullptr;
    out.Viewport = {vp ? vp[0] : 0, vp ? vp[1] : 0, vp ? vp[2] : 16, vp ? vp[3] : 16};
    out.ViewProjection = viewProjection;
    out.viewKind = IsPlan() ? 0 : 2;
    // Screen rectangles of boxes are measured in eye space and clamped to the view: without
    // these every corner would clamp to the pixel (0, 0).
    out.View = camera.view;
    out.Projection = projection;
    out.NearDist = nearPlane;
    // The right and bottom edges are inclusive: a viewport 800 wide starting at 0 ends at 799.
    out.Clip = {int(out.Viewport.left), int(out.Viewport.top), int(out.Viewport.left + out.Viewport.width) - 1,
                int(out.Viewport.top + out.Viewport.height) - 1};
    // No render's stamp: what is measured in it is measured afresh each time.
    out.id = 0;
    out.purpose = 1;
}

void View::DesignArea(float& w, float& d) const
{
    // The lot of the page set-up: a print scale or drawing size that is no positive number
    // takes the default's, so the area is always a finite 120..36000.
    ComputeLotSize(DesignSettings(), w, d);
}

// Leaves w and d alone when it returns false, so a caller can fall back to DesignArea. Bounds that
// are empty, flat in either direction or not finite count as no area.
bool View::TerrainArea(float& w, float& d) const
{
    Box3 box;
    if (!TheRenderHost().DesignBounds(true, box))
        return false;
    const float bw = box.maxX - box.minX, bd = box.maxZ - box.minZ;
    if (!std::isfinite(bw) || !std::isfinite(bd) || !(bw > 0) || !(bd > 0))
        return false;
    w = bw;
    d = bd;
    return true;
}

void View::SetView(int index, bool force)
{
    // No valid index equals -2, so the early return for an unchanged view cannot apply.
    if (force)
        currentView = -2;
    // View 1 is shown as view 0, and an index out of range becomes 2, so currentView ends up as 0
    // or 2 here.
    if (index == 1)
        index = 0;
    if (index < 0 || index > 2)
        index = 2;
    RenderHost& host = TheRenderHost();
    // During a walkthrough the camera changes without touching the tabs, the listeners or the UI.
    if (host.WalkthroughRunning()) {
        currentView = index;
        UpdateCamera();
        return;
    }
    // The tab is selected even if the view is unchanged, because the early return comes after it.
    host.SelectViewTab(5100 + index);
    if (index == currentView)
        return;
    currentView = index;
    UpdateCamera();
    host.NotifyListeners(1);
    host.UpdateUi();
}

void View::SetCamera(int index, const Vec3& eye, const Vec3& target)
{
    if (index < 0 || index > 2)
        return;
    ViewCamera& r = cameras[index];
    // Differences of up to 0.00001 on each axis count as the same camera, which spares a rebuild
    // and a notification for a repeated call.
    auto same = [](const Vec3& a, const Vec3& b) {
        return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
    };
    if (index == currentView && same(r.eye, eye) && same(r.target, target))
        return;
    r.eye = eye;
    r.target = target;
    // Forgetting the current view makes SetView go through its full path, so the new eye and
    // target take effect even when the index stays the same.
    currentView = -2;
    SetView(index, false);
}

void View::ResetPlanCamera()
{
    float sx = 0, sz = 0;
    if (!TerrainArea(sx, sz))
        DesignArea(sx, sz);
    // Plan view shows twice the eye height, so half the depth makes the depth fill the window
    // exactly: a depth of 1200 gives an eye height of 600. The width is not considered.
    cameras[0].eye = {sx / 2, sz / 2, sz / 2};
    cameras[0].target = {sx / 2, 0, sz / 2};
    currentView = -2;
    SetView(0, false);
}

// UpdateCamera stamps cameraTime on every call, so each camera update restarts the wait.
bool View::CameraResting() const
{
    return TheRenderHost().ProgramTime() - double(cameraTime) >= kCameraRestSeconds;
}

// Derives everything that depends on the eye and target of the current record. Call it after
// changing either of them, or the matrices, the pick rays and the render context keep describing
// the old camera.
void View::UpdateCamera()
{
    if (currentView < 0)
        currentView = 2;
    UpdateRulers();
    UpdateScrollBars();
    ViewCamera& r = Record();
    ++cameraSerial;
    cameraTime = TheRenderHost().ProgramTime();
    // Plan looks straight down, so the eye is put directly above the target whatever was stored.
    if (IsPlan()) {
        r.eye.x = r.target.x;
        r.eye.z = r.target.z;
    }
    Vec3 d = r.target - r.eye;
    Vec3Normalize(d);
    // Looking straight down, the y axis is parallel to the view direction and cannot serve as up,
    // so +z becomes the top of the screen.
    r.up = d.y < -0.9999f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4LookAt(camera.view, r.eye, r.target, r.up);
    camera.world = camera.view;
    Mat4Invert(camera.world);

    const int w = ClientWidth(), h = ClientHeight();
    const float aspect = h > 0 ? float(w) / float(h) : 1.0f;
    if (!IsPlan()) {
        fov = PerspFovRadians();
        nearPlane = 6;
        farPlane = 48000;
        Mat4PerspectiveFov(projection, fov, aspect, nearPlane, farPlane);
    } else {
        const float eyeHeight = r.eye.y;
        projection = {};
        // An orthographic projection 2 * eyeHeight tall and aspect times as wide. At an eye height
        // of 600 and an aspect of 2 it covers 2400 by 1200.
        projection[0] = 2 / (2 * eyeHeight * aspect);
        projection[5] = 2 / (2 * eyeHeight);
        // Depth becomes z / 115200 + 0.5, which maps the range -57600..57600 set below to 0..1.
        // The near plane lies behind the eye, so things taller than the eye height are still
        // drawn.
        projection[10] = 1.0f / 115200;
        projection[14] = 0.5f;
        projection[15] = 1;
        // Half of this angle has a tangent of 1, so eye height times tan(fov / 2) gives half the
        // visible height in plan as well.
        fov = kHalfPi;
        nearPlane = -57600;
        farPlane = 57600;
    }
    viewProjection = camera.view;
    Mat4Multiply(viewProjection, projection);
    inverseViewProjection = viewProjection;
    Mat4Invert(inverseViewProjection);

    // The camera serial serves as the context's id, so each camera update gives the context a new
    // one.
    if (viewport && viewport->renderTarget)
        r.renderContext->Init(currentView, 1, viewport->renderTarget, nullptr, camera, projection, fov, nearPlane,
                              farPlane, int32_t(cameraSerial), nullptr, false);
    if (g_Device && g_Device->gi)
        g_Device->gi->Reset();
    if (IsPlan() && hRuler && vRuler) {
        hRuler->Invalidate();
        vRuler->Invalidate();
        hRuler->UpdateCursorMarker();
        vRuler->UpdateCursorMarker();
    }
}

// Fills in the part of the lighting that depends on the hour. The day state is handed back as
// well, because the caller takes the fog colour from it.
void View::ApplyHourLighting(LightingRecord& l, const Settings& s, float hour, TimeOfDayState& day)
{
    l.hour = hour;
    s.GetTimeOfDayState(hour, day);
    for (int c = 0; c < 3; ++c) {
        l.sunColour[c] = day.SunColor[c];
        l.ambientColour[c] = day.AmbientColor[c];
    }
    l.intensities[0] = day.Exposure;
    l.intensities[1] = day.FifthValue;
    s.GetSunAngles(l.sunElevation, l.sunAzimuth, hour, true);
}

void View::UpdateRenderContext(int index)
{
    if (index < 0 || index > 2)
        return;
    RenderContext& rc = *cameras[index].renderContext;
    RenderTarget* target = viewport ? viewport->renderTarget : nullptr;
    // The viewport's target may have been replaced since the last UpdateCamera. The context is set
    // up again on the new one with its own matrices and id, so the camera does not count as moved.
    if (target && rc.target != target) {
        Camera c;
        c.view = rc.view;
        c.world = rc.view;
        Mat4Invert(c.world);
        rc.Init(rc.viewKind, 1, target, nullptr, c, rc.projection, rc.fov, rc.nearPlane, rc.farPlane, rc.id, nullptr,
                false);
    }
    const Settings* s = CurrentSettings();
    LightingRecord l = LightingRecord::DeviceDefault();
    if (s) {
        const bool walk = TheRenderHost().WalkthroughRunning();
        TimeOfDayState day;
        // View 0 is lit as at 9 o'clock whatever hour is set, so the plan looks the same at any
        // time of day.
        ApplyHourLighting(l, *s, index == 0 ? 9.0f : float(s->HourOfDay), day);
        if (s->Fog) {
            l.fogStart = s->FogStart;
            // The divisor runs from 720 for a fog start of 0 to 7200 for a start of 720 or more. A
            // start of 360 gives 0.5 * 6480 + 720 = 3960, so a density of 1/3960.
            l.fogDensity = 1 / (std::min(std::max(s->FogStart / 720, 0.0f), 1.0f) * 6480 + 720);
            l.fogAmount = s->FogAmt / 100;
            l.fogHeight = s->FogHeight;
            std::copy(day.FogColor, day.FogColor + 3, l.fogColour);
        }
        if (s->Vig) {
            l.vignetteSize = s->VigSize / 100;
            l.vignetteIntensity = s->VigIntens / 100;
            // The lowest byte is the first channel: 0x4080FF gives 1, then 128/255, then 64/255.
            for (int i = 0; i < 3; ++i)
                l.vignetteColour[i] = float(s->VigColor >> (8 * i) & 255) / 255;
        }
        if (s->Dof) {
            l.focusStart = s->DofStart;
            l.focusRange = s->DofRange;
            l.focusBlur = s->DofBlur / 100;
        }
        l.mode = walk ? 1 : 0;
        l.featureFlags = walk ? s->RP_Roamview : s->RP_Design;
        const int colour[10] = {s->CS_Exp, s->CS_Con, s->CS_Sat, s->CS_Blm, s->CS_Amb,
                                s->CS_Ton, s->CS_Cbr, s->CS_Cbg, s->CS_Cbb, s->CS_Wba};
        std::copy(colour, colour + 10, l.colourSettings);
        rc.skyStyle = s->SkyStyle;
        rc.moonStyle = float(s->MoonStyle);
        // Converted from degrees to radians and turned the other way round.
        rc.northAngle = -(s->CompassAngle * kDegree);
    }
    rc.SetLighting(l);
    // Requested after SetLighting, so the context passed in already carries this frame's lighting.
    rc.probe = g_Device && g_Device->probes ? g_Device->probes->GetEnvironmentMap(rc) : nullptr;
}

void View::RenderFrame()
{
    if (!g_Device)
        return;
    // A camera path played in the walkthrough composes its own frames (captions, blended
    // transitions) on this view's window: the view leaves them standing.
    if (const Settings* s = CurrentSettings(); s && s->RVType == 1 && TheRenderHost().WalkthroughRunning())
        return;
    // A view not settled yet draws as view 2 without changing currentView.
    const int index = currentView < 0 ? 2 : currentView;
    UpdateRenderContext(index);
    RenderContext* rc = cameras[index].renderContext.get();
    if (!rc->target || rc->target->size[0] < 16 || rc->target->size[1] < 16)
        return;
    RenderContext* previous = RenderContext::Current();
    // Called outside the condition below because it also records this frame for the next
    // comparison; skipping it for some frames would spoil the result.
    const bool moving = FollowsMoves(index, *rc);
    if (moving && !headset && lowResolutionWhileMoving && rc->viewKind == 2 && viewport)
        if (RenderTarget* small = viewport->MovingTarget())
            rc = MovingContext(*rc, small);
    RenderContext::Activate(rc);
    if (headset) {
        const bool ok = RenderHeadsetFrame(*rc);
        // Read before the session can be closed and reset below.
        const bool quit = headset->TakeQuitRequest();
        if (!ok || quit) {
            headset->Close();
            headset.reset();
        }
        if (quit) {
            // The user left the program in the headset: the main window closes as from its
            // close button, so an unsaved design is still offered for saving.
            Log("OpenXR session: Close request received");
            Wnd* top = this;
            while (top->GetParent())
                top = top->GetParent();
            // Posted, not called directly, so the close is handled from the message queue after
            // this frame has restored the previous context.
            top->PostMessage(WM_CLOSE, 0, 0);
        }
    } else {
        g_Device->Render(nullptr, index == 0 ? 0xFFFFFFFFu : 0u, nullptr);
    }
    // Hands back whatever context was active before, on the headset path as well as the window
    // path.
    RenderContext::Activate(previous);
}

// True from the second moved frame in a row. For matrices A, B, C, C in one view it returns false,
// false, true, false: a single jump is drawn at full resolution, and so is the first frame after
// the move stops. A change of view does not count as a move.
bool View::FollowsMoves(int index, const RenderContext& context)
{
    const bool moved = index == m_framedIndex &&
                       std::memcmp(context.viewProjection.m, m_framedViewProjection.m, sizeof m_framedViewProjection.m) != 0;
    const bool follows = moved && m_framedMove;
    m_framedIndex = index;
    m_framedViewProjection = context.viewProjection;
    m_framedMove = moved;
    return follows;
}

// Copies the context onto the smaller target. The result belongs to this view and is overwritten
// by the next call.
RenderContext* View::MovingContext(const RenderContext& context, RenderTarget* target)
{
    if (!m_movingContext)
        m_movingContext = std::make_unique<RenderContext>();
    // One id for every moving frame: what the passes keep for a context (its shadows' place,
    // its light's history) is kept across the move instead of made anew for each frame.
    if (m_movingContextId == 0)
        m_movingContextId = TheRenderHost().NextId();
    Camera c;
    c.view = context.view;
    c.world = context.cameraWorld;
    RenderContext& moving = *m_movingContext;
    moving.Init(context.viewKind, context.purpose, target, nullptr, c, context.projection, context.fov,
                context.nearPlane, context.farPlane, m_movingContextId, &context.lighting, context.noPresent);
    moving.skyStyle = context.skyStyle;
    moving.moonStyle = context.moonStyle;
    moving.northAngle = context.northAngle;
    moving.drawHorizon = context.drawHorizon;
    moving.LightScale = context.LightScale;
    moving.SetLighting(context.lighting);
    moving.probe = context.probe;
    // Viewport and clip stay those of the full-size context, and screenScale carries the ratio
    // between the two: a target 640 wide for a viewport 1280 wide gives 0.5.
    moving.Viewport = context.Viewport;
    moving.Clip = context.Clip;
    moving.screenScale = context.Viewport.width > 0 ? float(target->size[0]) / context.Viewport.width : 1.0f;
    return &moving;
}

bool View::RenderHeadsetFrame(RenderContext& context)
{
    // The headset shows no screen-space effects of the window's view.
    LightingRecord lighting = context.lighting;
    lighting.featureFlags &= ~0x1ECEu;
    // This changes the view's own context, but UpdateRenderContext sets its lighting anew before
    // each frame.
    context.SetLighting(lighting);
    Mat4 level;
    // Takes only the heading from the camera by dropping the height of its forward direction, so
    // the base view stays upright even when the window's camera looks down.
    Mat4LookAt(level, context.eye, context.eye + Vec3{context.forward.x, 0, context.forward.z}, {0, 1, 0});
    HeadsetSession::Matrix view;
    std::memcpy(view.m, level.m, sizeof view.m);
    // Shared by both eyes and created again only when the requested size differs from the current
    // one.
    RenderTarget target;
    auto renderEye = [&](int eye, const HeadsetSession::Matrix& eyeView, const HeadsetSession::Matrix& eyeProjection,
                         int width, int height, std::vector<uint32_t>& rgba) {
        const int32_t size[2] = {width, height};
        if (target.size[0] != width || target.size[1] != height) {
            target.Release();
            target.Create(size, nullptr, true);
            target.outputView = target.ldrA.target;
        }
        // If the size still differs, the target could not be created, and the eye reports failure.
        if (target.size[0] != width || target.size[1] != height)
            return false;
        Camera camera;
        std::memcpy(camera.view.m, eyeView.m, sizeof eyeView.m);
        camera.world = camera.view;
        Mat4Invert(camera.world);
        Mat4 projection;
        std::memcpy(projection.m, eyeProjection.m, sizeof eyeProjection.m);
        RenderContext eyeContext(2, 1, &target, nullptr, camera, projection, context.fov, 6, 48000, 0, &lighting,
                                 true);
        eyeContext.sampleIndex = eye;
        RenderContext::Activate(&eyeContext);
        g_Device->Render(nullptr, 0u, nullptr);
        // The eye context is local to this call, so it must stop being the active one before it
        // goes out of scope.
        RenderContext::Activate(&context);
        // One 32-bit value per pixel with rows packed tightly, which matches the row pitch of
        // width * 4 passed to the read below.
        rgba.assign(size_t(width) * size_t(height), 0);
        g_D3DContext->Flush();
        return g_D3DContext->ReadTexture(target.ldrA.texture, rgba.data(), uint32_t(width) * 4) == gpu::kOk;
    };
    // Raised only while the eyes are being drawn, and lowered again whether or not the frame
    // succeeded.
    g_Device->headsetInUse = true;
    const bool ok = headset->SubmitFrame(view, renderEye);
    g_Device->headsetInUse = false;
    target.Release();
    return ok;
}

// ---- Navigation ----

void View::ScreenToPanOffset(Vec3& offset, int cursor[2], int start[2])
{
    PanOffset(offset, cursor, start, true);
}

// Turns a cursor movement in pixels into a horizontal movement in the design, using the current
// record's height and heading. With wrap, the caller's start point is shifted by the cursor's
// jump, so the distance dragged stays continuous and the correction carries over to the next call.
void View::PanOffset(Vec3& offset, int cursor[2], int start[2], bool wrap)
{
    if (viewport && wrap) {
        int jump[2] = {0, 0};
        viewport->WrapCursor(jump, cursor);
        start[0] += jump[0];
        start[1] += jump[1];
    }
    const ViewCamera& r = Record();
    Vec3 h = r.target - r.eye;
    h.y = 0;
    // Looking straight down leaves no horizontal direction, so the up vector tells which way the
    // top of the screen points.
    if (Vec3Normalize(h) < 1e-5f)
        h = r.up;
    Mat4 m = kIdentityMatrix;
    Mat4RotateY(m, HeadingAngle(h) + kHalfPi);
    const float height = float(std::max(ClientHeight(), 2));
    // Design units per pixel. In plan, an eye height of 600 in a window 1200 pixels high gives 1.
    // In perspective it is the eye height that sets the speed, not the distance to the target.
    float s = IsPlan() ? std::fabs(2 * r.eye.y / height) : std::fabs(std::tan(fov / 2) * r.eye.y / (height / 2));
    // Keeps a camera close to the ground, or at height 0, from panning too slowly to notice.
    s = std::max(s, 0.1f);
    // Screen y grows downwards, so the vertical difference is taken the other way round.
    offset = Transform({float(cursor[0] - start[0]) * s, 0, float(start[1] - cursor[1]) * s}, m);
    offset.y = 0;
}

// Saves the camera without rebuilding any matrices; UpdateCamera has to follow.
void View::Store(const Vec3& eye, const Vec3& target)
{
    Record().eye = eye;
    Record().target = target;
}

void View::PanDrag(int cursor[2], int start[2], const Vec3& startEye, const Vec3& startTarget)
{
    // PanOffset measures with the stored camera, so the start position goes back in first. Each
    // call then works from the start of the drag, and neither rounding nor clamping builds up.
    Store(startEye, startTarget);
    Vec3 offset{};
    ScreenToPanOffset(offset, cursor, start);
    // Subtracted, so that the design follows the cursor and the camera moves the opposite way.
    Vec3 eye = startEye - offset, target = startTarget - offset;
    ClampToDesignArea(eye, target);
    KeepAboveGround(eye, target);
    Store(eye, target);
    UpdateCamera();
}

void View::OrbitDrag(int cursor[2], int start[2], const Vec3& startEye)
{
    if (IsPlan())
        return;
    if (viewport) {
        int jump[2] = {0, 0};
        viewport->WrapCursor(jump, cursor);
        start[0] += jump[0];
        start[1] += jump[1];
    }
    // 200 pixels turn the camera by one radian.
    const float yawDelta = float(cursor[0] - start[0]) * 0.005f;
    const float pitchDelta = float(cursor[1] - start[1]) * 0.005f;
    ViewCamera& r = Record();
    // Measured from the eye at the start of the drag, because the differences above are totals
    // since then and not steps since the last call.
    const Vec3 v = r.target - startEye;
    const float u = Length(v);
    const float heading = HeadingAngle(v) + kHalfPi;
    const float pitch = std::max(minOrbitPitch, std::min(kMaxPitch, PitchOf(v) + pitchDelta));
    // Places the eye at its old distance behind the target, along the new direction.
    Vec3 eye = r.target + Transform({0, 0, -u}, PitchHeading(pitch, heading + yawDelta));
    Vec3 target = r.target;
    KeepAboveGround(eye, target);
    Store(eye, target);
    UpdateCamera();
}

void View::ZoomDrag(int cursor[2], int start[2], const int screen[2], const Vec3& startEye, const Vec3& startTarget)
{
    if (viewport) {
        int jump[2] = {0, 0};
        viewport->WrapCursor(jump, cursor);
        start[0] += jump[0];
        start[1] += jump[1];
    }
    Dolly(float(cursor[1] - start[1]), screen, startEye, startTarget);
}

// Uses the matrices of the last UpdateCamera, not an eye or target merely stored since.
bool View::GroundUnderCursor(const int screen[2], Vec3& hit) const
{
    Vec3 origin{}, farPoint{};
    GetPickRay(screen, origin, farPoint);
    return GroundHit(origin, farPoint, hit);
}

// Moves the eye along the view direction, starting from e0 and t0. A positive amount moves it
// back, or forward with ReverseZoom set.
void View::Dolly(float amount, const int screen[2], const Vec3& e0, const Vec3& t0)
{
    const Settings* s = CurrentSettings();
    Vec3 dir = t0 - e0;
    const float dist = Vec3Normalize(dir);
    // The step grows with the distance, so zooming feels even at any scale. In plan, a height of
    // 1152 gives 0.04 * 25 = 1 per unit of amount; in perspective, a distance of 4800 gives 0.1 *
    // 90 = 9. The lower limits of 12 and 200 keep a close camera from getting stuck.
    const float step = IsPlan() ? std::max(std::fabs(e0.y), 12.0f) / 28800 * 10 * 2.5f
                                : std::max(dist, 200.0f) / 48000 * 60 * 1.5f;
    const float k = s && s->ReverseZoom ? amount * step : -amount * step;
    Vec3 eye = e0 + dir * k;
    Vec3 target = t0;
    Vec3 ahead = target - eye;
    Vec3Normalize(ahead);
    // The eye has reached or passed the target, which would turn the view round. A new target 120
    // ahead keeps the direction.
    if (Dot(ahead, dir) < 0.9f)
        target = eye + dir * 120;
    // Clamped before the ground is measured below, so that the measurement uses the zoom that will
    // really be applied.
    ClampToDesignArea(eye, target);

    Vec3 look = target - eye;
    Vec3Normalize(look);
    const bool zoomInto = s && (IsPlan() ? s->ZoomIntoOrtho : s->ZoomIntoPersp);
    // Keeps the ground point under the cursor in place. It is found once with the old camera and
    // once with the new one, and the difference is added to eye and target: 500 before and 480
    // after shifts both by 20. Each look-up needs its own Store and UpdateCamera. If either ray
    // misses the ground, the plain zoom stands.
    if (zoomInto && look.y < -0.01f) {
        Store(e0, t0);
        UpdateCamera();
        Vec3 g0{};
        if (GroundUnderCursor(screen, g0)) {
            Store(eye, target);
            UpdateCamera();
            Vec3 g1{};
            if (GroundUnderCursor(screen, g1)) {
                eye += g0 - g1;
                target += g0 - g1;
            }
        }
    }
    Store(eye, target);
    // The shift towards the cursor may have carried the camera out of bounds again.
    ClampToDesignArea(Record().eye, Record().target);
    KeepAboveGround(Record().eye, Record().target);
    UpdateCamera();
}

// Pans while the point lies outside the client area, faster the further out it is. Returns false
// when there is nothing to move.
bool View::ApplyScrollKeys(const int point[2], float speed)
{
    const int* rc = viewport ? viewport->clientRect : nullptr;
    const int left = rc ? rc[0] : 0, top = rc ? rc[1] : 0, right = rc ? rc[2] : 16, bottom = rc ? rc[3] : 16;
    int px = 0, py = 0;
    // The distance is capped at 80 pixels and the result truncated: below 40 pixels gives 0, from
    // 40 gives 1 and from 80 gives 2.
    if (point[0] > right)
        px = int(float(std::min(point[0] - right, 80)) * 0.025f);
    else if (point[0] < left)
        px = int(-float(std::min(left - point[0], 80)) * 0.025f);
    if (point[1] > bottom)
        py = int(float(std::min(point[1] - bottom, 80)) * 0.025f);
    else if (point[1] < top)
        py = int(-float(std::min(top - point[1], 80)) * 0.025f);
    if (px == 0 && py == 0)
        return false;
    Vec3 sum{0, 0, 0};
    // A cursor moving from the component's offset back to the origin; no wrapping applies.
    const int components[2][2] = {{px, 0}, {0, py}};
    for (const auto& c : components) {
        if (c[0] == 0 && c[1] == 0)
            continue;
        int cursor[2] = {0, 0};
        int start[2] = {c[0], c[1]};
        Vec3 offset{};
        PanOffset(offset, cursor, start, false);
        sum -= offset;
    }
    Vec3 eye = Record().eye + sum * speed, target = Record().target + sum * speed;
    ClampToDesignArea(eye, target);
    KeepAboveGround(eye, target);
    Store(eye, target);
    UpdateCamera();
    return true;
}

// Where there is no terrain the ground counts as height 0.
float View::GroundHeightAt(const Vec3& p) const
{
    float y = 0;
    return TheDesignHost().SurfaceHeight(p.x, p.z, PickQuery::Terrain, y) ? y : 0;
}

void View::ChangeHeight(float amount)
{
    Vec3 eye = Record().eye, target = Record().target;
    if (!IsPlan()) {
        const float g = GroundHeightAt(eye);
        // At least 12 above the terrain and at most 3600.
        const float y = std::min(std::max(eye.y + amount, g + 12), 3600.0f);
        const Vec3 v = target - eye;
        const float pitch = std::max(minOrbitPitch, std::min(kMaxPitch, PitchOf(v)));
        const Mat4 m = PitchHeading(pitch, HeadingAngle(v) + kHalfPi);
        // The target moves up or down with the eye, to the height that the same viewing angle and
        // distance give, so the view does not tilt.
        target.y = y + Length(v) * ForwardAxis(m).y;
        eye.y = y;
    } else {
        Vec3 dir = target - eye;
        float dist = Vec3Normalize(dir);
        // The change is proportional to the distance: dist / 57600 * 120 is dist / 480, so an
        // amount of 48 adds a tenth.
        dist = std::clamp(dist + dist / 57600 * 120 * amount, kPlanMinHeight, kPlanMaxHeight);
        eye = target - dir * dist;
    }
    ClampToDesignArea(eye, target);
    KeepAboveGround(eye, target);
    Store(eye, target);
    UpdateCamera();
}

void View::ClampToDesignArea(Vec3& eye, Vec3& target)
{
    float w = 0, d = 0;
    DesignArea(w, d);
    // Moves eye and target by the same amount, so direction and distance survive. For an area 1000
    // wide, a target at 2300 with the eye at 2500 becomes 2000 and 2200.
    auto clampAxis = [](float& e, float& t, float low, float high) {
        if (t > high) {
            e -= t - high;
            t = high;
        } else if (t < low) {
            e += low - t;
            t = low;
        }
    };
    // The target may leave the area by up to its full width or depth on either side.
    clampAxis(eye.x, target.x, -w, 2 * w);
    clampAxis(eye.z, target.z, -d, 2 * d);
    if (IsPlan()) {
        eye.y = std::clamp(eye.y, kPlanMinHeight, kPlanMaxHeight);
        target.y = 0;
        return;
    }
    Vec3 v = eye - target;
    // Too far away, the eye is pulled in towards the target, which stays where it is.
    if (Length(v) > kMaxPerspDistance) {
        Vec3Normalize(v);
        eye = target + v * kMaxPerspDistance;
    }
    eye.y = std::min(eye.y, kMaxEyeHeight);
}

// Lifts a perspective eye to at least 12 above the terrain and limits the pitch. The target is
// then placed anew at its old distance along the limited direction, so it can move even when the
// eye does not.
void View::KeepAboveGround(Vec3& eye, Vec3& target)
{
    if (IsPlan()) {
        target.y = 0;
        eye.y = std::max(eye.y, kPlanMinHeight);
        return;
    }
    const Vec3 v = target - eye;
    const float d = Length(v);
    const float g = GroundHeightAt(eye);
    if (eye.y < g + 12) {
        const float rise = g + 12 - eye.y;
        eye.y += rise;
        target.y += rise;
    }
    const float pitch = std::max(minOrbitPitch, std::min(kMaxPitch, PitchOf(v)));
    target = eye + ForwardAxis(PitchHeading(pitch, HeadingAngle(v) + kHalfPi)) * d;
}

// Fits all three cameras by making each the current one for a moment, since the fitting works on
// the current record. The view really in use comes last and is the only one to update the
// matrices.
void View::ZoomExtents(bool wholeDesign)
{
    if (currentView == -2)
        currentView = 2;
    const int current = currentView;
    for (int i = 0; i < 3; ++i) {
        if (i == current)
            continue;
        currentView = i;
        ZoomToBounds(wholeDesign, false);
    }
    currentView = current;
    ZoomToBounds(wholeDesign, true);
}

// Without any bounds the camera stays as it is.
void View::ZoomToBounds(bool wholeDesign, bool update)
{
    Box3 box{};
    if (!TheRenderHost().DesignBounds(wholeDesign, box))
        return;
    FitCameraToBox(box, update);
}

void View::FitCameraToBox(const Box3& box, bool update)
{
    ViewCamera& r = Record();
    Vec3 c{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
    Vec3 dir{0, -1, 0};
    if (!IsPlan()) {
        // Keeps the centre from lying under the terrain.
        c.y = std::max(c.y, GroundHeightAt(c));
        dir = r.target - r.eye;
        if (Vec3Normalize(dir) < 1e-5f) {
            r.eye.y -= 1;
            dir = {0, -1, 0};
        }
    } else {
        c.y = 0;
    }
    Mat4 look;
    Mat4LookAt(look, c, c + dir, {0, 1, 0});
    // The box is measured along the camera's own axes, so its x and y extents are what the window
    // has to hold.
    const Box3 bounds = Mat4TransformBox(look, box);
    const float bx = bounds.maxX - bounds.minX, by = bounds.maxY - bounds.minY;
    const float w = float(ClientWidth() < 2 ? 1 : ClientWidth()), h = float(ClientHeight() < 2 ? 1 : ClientHeight());
    // The visible height needed. The width is converted through the aspect: 2000 wide and 800 high
    // in a window twice as wide as high needs max(1000, 800) = 1000. The minimum of 12 keeps an
    // empty or tiny box from bringing the camera too close.
    const float b = std::max(std::max(bx / (w / h), by), 12.0f);
    float dist = 0, limit = 0;
    if (!IsPlan()) {
        // The distance at which b fills the field of view, plus three quarters of b as room. With
        // b = 1000 and 60 degrees that is about 866 + 750 = 1616.
        dist = b / 2 / std::tan(fov / 2) + 0.75f * b;
        limit = kMaxPerspDistance;
    } else {
        float aw = 0, ad = 0;
        DesignArea(aw, ad);
        // Room for the scroll bars (16 pixels each) beside the plan.
        const float f = std::max(16 * 3.5f / w, 16 * 3.5f / h) + 1;
        // Halved because plan shows twice the eye height, and limited so that a stray object far
        // away cannot zoom out past twice the larger side of the area. In a window of 800 by 600
        // the factor f is 1 + 56 / 600, about 1.09.
        dist = std::min(b, 2 * std::max(aw, ad)) * 0.5f * f;
        limit = kPlanMaxHeight;
    }
    dist = std::min(limit, std::max(dist, 12.0f));
    Vec3 eye = c - dir * dist, target = c;
    ClampToDesignArea(eye, target);
    r.eye = eye;
    r.target = target;
    KeepAboveGround(r.eye, r.target);
    if (update)
        UpdateCamera();
}

// ---- Picking ----

void View::GetPickRay(const int screen[2], Vec3& origin, Vec3& farPoint) const
{
    const float* vp = viewport ? viewport->d3dViewport : nullptr;
    const float x0 = vp ? vp[0] : 0, y0 = vp ? vp[1] : 0, w = vp && vp[2] > 0 ? vp[2] : 16,
                h = vp && vp[3] > 0 ? vp[3] : 16, z0 = vp ? vp[4] : 0, z1 = vp && vp[5] != vp[4] ? vp[5] : 1;
    // Pixels become -1..1: in a viewport 800 wide starting at 0, pixel 600 gives 0.5. The y axis
    // is flipped because screen y grows downwards.
    const float nx = (float(screen[0]) - x0) * 2 / w - 1;
    const float ny = 1 - (float(screen[1]) - y0) * 2 / h;
    Mat4TransformPointProjective(inverseViewProjection, origin, {nx, ny, (0 - z0) / (z1 - z0)});
    Mat4TransformPointProjective(inverseViewProjection, farPoint, {nx, ny, (1 - z0) / (z1 - z0)});
    Vec3 dir = farPoint - origin;
    Vec3Normalize(dir);
    origin += dir * 2;
}

// Finds the design point under a pixel: first an object, if pickMode asks for one, then the
// ground, then the edge of the design area. Snapping is applied last, to whichever point was
// found.
void View::PickPoint(const int screen[2], Vec3& point, SnapEngine* snap, int pickMode, uint32_t pickFlags)
{
    Vec3 origin{}, farPoint{};
    GetPickRay(screen, origin, farPoint);
    bool hit = false;
    if (pickMode != 0) {
        PickQuery q;
        PickQuery::Init(q, origin, farPoint, uint32_t(pickMode), nullptr, nullptr, nullptr, int(pickFlags));
        if (TheRenderHost().PickRay(q) && q.Hit) {
            point = q.HitPoint;
            hit = true;
        }
    }
    if (!hit) {
        if (!GroundHit(origin, farPoint, point)) {
            // Beyond the horizon: where the ray leaves the design area, else its far point held
            // inside the area.
            float w = 0, d = 0;
            DesignArea(w, d);
            point = farPoint;
            // The four sides of the area with normals pointing inwards: x >= 0, x <= w, z >= 0 and
            // z <= d.
            const Plane bounds[4] = {{{1, 0, 0}, 0}, {{-1, 0, 0}, w}, {{0, 0, 1}, 0}, {{0, 0, -1}, d}};
            Vec3 a = origin, b = farPoint;
            if (ClipSegmentByPlanes(a, b, bounds, 4))
                point = b;
            else {
                point.x = std::clamp(point.x, 0.0f, w);
                point.z = std::clamp(point.z, 0.0f, d);
            }
        }
        // Any point not taken from an object lies on the ground.
        point.y = 0;
    }
    // Every snap kind, the point as reference and as cursor, no axis lock, a first pass.
    if (snap) {
        const Vec3d picked{point.x, point.y, point.z};
        const Vec3d snapped = snap->Snap(picked, picked, AxisLockNone, 0xFFFFFFFFu, true);
        point = {float(snapped.x), float(snapped.y), float(snapped.z)};
    }
    // Applied after snapping, which may have moved the point. With pickMode 0 the result is not
    // limited.
    if (pickMode != 0) {
        point.x = std::clamp(point.x, -9000.0f, 45000.0f);
        point.z = std::clamp(point.z, -9000.0f, 45000.0f);
    }
}

// Returns how far an object has been dragged since the start. The call with begin set chooses the
// plane and the start point; the caller keeps both and passes them in again for the rest of the
// drag. If the ray runs parallel to the plane, current keeps the value it came in with.
Vec3 View::ProjectDragPoint(const int screen[2], const Vec3& grabbed, Vec3& start, Vec3& current, Plane& plane,
                            bool begin)
{
    const Vec3 e = Record().eye;
    Vec3 origin{}, farPoint{};
    GetPickRay(screen, origin, farPoint);
    Vec3 dir = farPoint - origin;
    Vec3Normalize(dir);
    if (begin) {
        // Never nearer than 24, so the plane does not pass through the eye when the object is very
        // close.
        const float t = std::max(Length(grabbed - e), 24.0f);
        const float pitch = std::fabs(dir.y) < 1e-5f ? 0 : -std::asin(std::clamp(dir.y, -1.0f, 1.0f));
        // Rays less than 15 degrees (0.2617994 radians) below level would meet a horizontal plane
        // far away and make the drag jump. They get a plane facing the ray instead.
        plane.normal = pitch < 0.2617994f ? -dir : Vec3{0, 1, 0};
        plane.d = -Dot(plane.normal, e + dir * t);
    }
    float s = 0;
    if (RayHitsPlane(origin, farPoint, plane, s))
        current = origin + (farPoint - origin) * s;
    if (begin)
        start = current;
    Vec3 movement = current - start;
    // Movement in a facing plane is tipped over into the horizontal: the pitch is brought to 90
    // degrees about the axis across the view, so dragging up the screen becomes moving away over
    // the ground.
    if (plane.normal.y < 1) {
        const Vec3 m = -plane.normal;
        const float heading = HeadingAngle(m) + kHalfPi;
        const float pitch = PitchOf(m);
        Mat4 r = kIdentityMatrix;
        Mat4RotateY(r, -heading);
        Mat4RotateX(r, kHalfPi - pitch);
        Mat4RotateY(r, heading);
        movement = Transform(movement, r);
    }
    return movement;
}

// Measures a vertical drag on a plane that faces the camera and passes through the grabbed point.
// Returns 0 when the ray misses the plane within its length.
float View::ProjectHeightDrag(const int screen[2], const Vec3& grabbed, Vec3& start, Plane& plane, bool begin)
{
    if (begin) {
        const ViewCamera& r = Record();
        Vec3 dir = r.target - r.eye;
        Vec3Normalize(dir);
        plane.normal = -dir;
        plane.d = -Dot(plane.normal, grabbed);
        // The left side is the grabbed point's depth in front of the eye. Anything nearer than
        // 100, or behind the eye, gets a plane 100 ahead instead.
        if (Dot(plane.normal, r.eye) + plane.d < 100)
            plane.d = -Dot(plane.normal, r.eye + dir * 100);
    }
    Vec3 origin{}, farPoint{};
    GetPickRay(screen, origin, farPoint);
    float s = 0;
    if (!RayHitsPlane(origin, farPoint, plane, s) || s < 0 || s > 1)
        return 0;
    const Vec3 hit = origin + (farPoint - origin) * s;
    // A start.x of 9999999 marks a start not set yet, so the first hit becomes the start even
    // after begin.
    if (begin || start.x == 9999999)
        start = hit;
    // In plan the height axis points at the viewer, so movement along z, up the screen, stands in
    // for it.
    return IsPlan() ? hit.z - start.z : hit.y - start.y;
}

// Returns a visible point unchanged. Otherwise it gives the ground point at the middle of the
// window, held at least margin inside the design area.
Vec3 View::KeepPointInView(const Vec3& point, float margin)
{
    const float* vp = viewport ? viewport->d3dViewport : nullptr;
    const ViewRect rect{vp ? vp[0] : 0, vp ? vp[1] : 0, vp ? vp[2] : 16, vp ? vp[3] : 16};
    Vec2 screen{};
    ProjectPoint(point, screen, rect, viewProjection);
    const int* rc = viewport ? viewport->clientRect : nullptr;
    const int left = rc ? rc[0] : 0, top = rc ? rc[1] : 0, right = rc ? rc[2] : 16, bottom = rc ? rc[3] : 16;
    // A point that projects to no number (or far off any screen) is not in view.
    const bool onScreen = std::fabs(screen.x) < 1e9f && std::fabs(screen.y) < 1e9f;
    if (onScreen) {
        const int px = int(std::round(screen.x)), py = int(std::round(screen.y));
        if (px >= left && px < right && py >= top && py < bottom)
            return point;
    }
    float sx = 0, sz = 0;
    DesignArea(sx, sz);
    const int centre[2] = {(right + left) / 2, (bottom + top) / 2};
    Vec3 g{};
    PickPoint(centre, g, nullptr, 0, 2);
    // With no usable point on the ground, the middle of the design area is taken.
    if (!std::isfinite(g.x) || !std::isfinite(g.z))
        g = {sx / 2, 0, sz / 2};
    g.x = std::min(sx - margin, std::max(g.x, margin));
    g.z = std::min(sz - margin, std::max(g.z, margin));
    g.y = 0;
    return g;
}

// ---- Viewpoints ----

void View::GetCurrentViewpoint(SavedView& out) const
{
    const int index = currentView < 0 ? 2 : currentView;
    out.view = index;
    out.eye = cameras[index].eye;
    out.at = cameras[index].target;
    // A current viewpoint has no name of its own, so an old one in the caller's record is cleared.
    out.name.clear();
}

// The old list goes into a temporary settings object so that the new one can be compared with it,
// and the design is marked modified only when that reports a change.
void View::SetSavedViews(const std::vector<SavedView>& views)
{
    ViewSettings settings;
    settings.savedViews = savedViews;
    if (settings.SetSavedViews(views))
        TheRenderHost().MarkModified();
    savedViews = views;
}

void View::GetViewSettings(ViewSettings& settings) const
{
    for (int i = 0; i < 3; ++i) {
        settings.eye[i] = cameras[i].eye;
        settings.target[i] = cameras[i].target;
    }
    settings.currentView = currentView < 0 ? 2 : currentView;
    settings.savedViews = savedViews;
}

void View::SetViewSettings(const ViewSettings& settings)
{
    for (int i = 0; i < 3; ++i) {
        cameras[i].eye = settings.eye[i];
        cameras[i].target = settings.target[i];
    }
    cameras[0].up = cameras[1].up = {0, 0, 1};
    SetView(settings.currentView, false);
    savedViews = settings.savedViews;
    // SetView returns early when the view index is unchanged, so the loaded eye and target need
    // this call to take effect.
    UpdateCamera();
}

void View::SaveViewSettings(PersistStream& stream) const
{
    ViewSettings settings;
    GetViewSettings(settings);
    settings.SaveViewSettings(stream);
}

void View::LoadViewSettings(PersistStream& stream)
{
    ViewSettings settings;
    // The present settings go in first, so anything the load leaves untouched keeps its current
    // value.
    GetViewSettings(settings);
    settings.LoadViewSettings(stream);
    SetViewSettings(settings);
}
