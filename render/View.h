#pragma once

// The design's view: the three camera records (plan, second plan, perspective), the matrices of
// the current one, navigation, picking and screenshots. Its window hosts the Viewport the device
// draws in, the plan's two rulers with their origin box and the plan's scroll bars; the view
// reads the Viewport's client rectangle, viewport rectangle and render target. Without a window
// (tests, off-screen renders) everything but the child windows works the same.
#include "core/Mat4.h"
#include "core/Plane.h"
#include "core/Vec3.h"
#include "platform/window/Wnd.h"
#include "render/Camera.h"
#include "render/LightingRecord.h"
#include "render/SavedView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HeadsetSession;
class PersistStream;
class RenderProgress;
class RulerOrigin;
class Rulerbar;
class ScrollBar;
class Scene;
class SnapEngine;
class RenderTarget;
class Viewport;
class ViewSettings;
class Settings;
struct TimeOfDayState;
struct Box3;
struct PickQuery;
struct RenderContext;

struct ViewCamera
{
    ViewCamera();
    ~ViewCamera();
    Vec3 eye{0, 100, 0};
    Vec3 target{0, 0, 1};
    Vec3 up{0, 1, 0};
    std::unique_ptr<RenderContext> renderContext;
};

class View : public Wnd
{
public:
    // What the view needs of the running program (the design's picks and bounds, the frame's
    // tabs and listeners) it asks of the render host; the open design, the ground under a point
    // and the warnings of the design host.
    View();
    ~View() override;

    // The one view; null before it is made and after it is gone.
    static View* Current();
    static View* CreateObject() { return new View(); }

    // ---- The window ----
    // The style Create makes the window with. The platform's other creation styles have no
    // counterpart here: children never draw over each other, the scroll bars are child windows
    // (ScrollBar) laid out by OnSize, and a double click arrives as a second press.
    static unsigned PreCreateWindow(unsigned style);
    // The window as a child of the parent, then the rulers, the origin box and a Viewport of its
    // own; dropped files are accepted. False when the window cannot be made.
    bool Create(Wnd* parent, const Rect& rect);
    // Lays the child windows out again for the window's size (the settings arrived).
    void LayOut();
    // A Viewport made elsewhere (tests, off-screen use); the view does not own it.
    void SetViewport(Viewport* viewport) { this->viewport = viewport; }
    // The window is gone: the view is no longer the program's view.
    void PostNcDestroy();
    // Files dropped on the window (local paths, in drop order): a loaded design opens the
    // first, as a design file; the others are ignored. True when one was opened.
    bool OnDropFiles(const std::vector<std::wstring>& paths);
    void UpdateRulers();
    void SetRulerMarker(const Vec3& point);
    void MoveRulerMarker(const Vec3& point);
    void HideRulerMarker();
    // The plan's scroll bars (range 0..999) follow the camera; the perspective view hides them.
    void UpdateScrollBars();
    // A scroll bar's code (SB_ values) with the thumb position of SB_THUMBTRACK.
    void OnHScroll(unsigned code, int thumbPosition);
    void OnVScroll(unsigned code, int thumbPosition);
    ScrollBar& HorizontalScrollBar() { return *hScroll; }
    ScrollBar& VerticalScrollBar() { return *vScroll; }

    // ---- Cameras ----
    void SetView(int index, bool force);
    void SetCamera(int index, const Vec3& eye, const Vec3& target);
    void ResetPlanCamera();
    void UpdateCamera();
    void UpdateRenderContext(int index);
    // The hour's daylight (from the time-of-day presets) and sun position in a render's lighting.
    static void ApplyHourLighting(LightingRecord& lighting, const Settings& settings, float hour, TimeOfDayState& day);
    void RenderFrame();
    // The frame of the open headset session from the current context: each eye rendered offscreen
    // from the level view; false when the session failed.
    bool RenderHeadsetFrame(RenderContext& context);
    ViewCamera& Record() { return cameras[currentView < 0 ? 2 : currentView]; }
    bool IsPlan() const { return currentView == 0 || currentView == 1; }
    // The matrices, viewport and clip rectangle the view's tools pick and measure in, outside
    // any render pass.
    void FillPickContext(RenderContext& out) const;

    // ---- Navigation ----
    void ScreenToPanOffset(Vec3& offset, int cursor[2], int start[2]);
    void PanDrag(int cursor[2], int start[2], const Vec3& startEye, const Vec3& startTarget);
    void OrbitDrag(int cursor[2], int start[2], const Vec3& startEye);
    void ZoomDrag(int cursor[2], int start[2], const int screen[2], const Vec3& startEye, const Vec3& startTarget);
    void Dolly(float amount, const int screen[2], const Vec3& startEye, const Vec3& startTarget);
    bool ApplyScrollKeys(const int point[2], float speed);
    void ChangeHeight(float amount);
    void ClampToDesignArea(Vec3& eye, Vec3& target);
    void KeepAboveGround(Vec3& eye, Vec3& target);
    void ZoomExtents(bool wholeDesign);
    void ZoomToBounds(bool wholeDesign, bool update);
    void FitCameraToBox(const Box3& box, bool update);
    // The camera limits, the edge scrolling and the fit to a box under the names the tools use.
    void ClampCamera(Vec3& eye, Vec3& target) { ClampToDesignArea(eye, target); }
    void ClampCameraHeight(Vec3& eye, Vec3& target) { KeepAboveGround(eye, target); }
    bool EdgeScroll(const int point[2], float speed) { return ApplyScrollKeys(point, speed); }
    void ZoomToBox(const Box3& box, bool update) { FitCameraToBox(box, update); }

    // ---- Picking ----
    void GetPickRay(const int screen[2], Vec3& origin, Vec3& farPoint) const;
    void PickPoint(const int screen[2], Vec3& point, SnapEngine* snap, int pickMode, uint32_t pickFlags);
    Vec3 ProjectDragPoint(const int screen[2], const Vec3& grabbed, Vec3& start, Vec3& current, Plane& plane,
                          bool begin);
    float ProjectHeightDrag(const int screen[2], const Vec3& grabbed, Vec3& start, Plane& plane, bool begin);
    Vec3 KeepPointInView(const Vec3& point, float margin);

    // ---- Viewpoints and the view settings of a design ----
    void GetCurrentViewpoint(SavedView& out) const;
    void SetSavedViews(const std::vector<SavedView>& views);
    void SaveViewSettings(PersistStream& stream) const;
    void LoadViewSettings(PersistStream& stream);
    // The records a design holds of its view: copied out before the design is written, taken
    // over (cameras, current view, saved viewpoints) when a design is opened or started.
    void GetViewSettings(ViewSettings& settings) const;
    void SetViewSettings(const ViewSettings& settings);

    // ---- Pictures ----
    // Renders the current view offscreen at the size and writes it by the path's extension;
    // panorama 1 renders the 360-degree picture. True only when everything asked was done.
    bool SaveScreenshot(const std::wstring& path, const int size[2], int panorama, int renderStyle,
                        RenderProgress* progress = nullptr);
    // Raised while an offscreen render runs: the viewport keeps the wait cursor.
    static int OffscreenRenders();

    int32_t currentView = 2;
    ViewCamera cameras[3];
    std::vector<SavedView> savedViews;
    Camera camera;
    Mat4 projection;
    Mat4 viewProjection;
    Mat4 inverseViewProjection;
    Viewport* viewport = nullptr;
    // The program's open headset session, or none: frames go to it instead of the window until
    // it fails, which drops it for good.
    std::unique_ptr<HeadsetSession> headset;
    Rulerbar* hRuler = nullptr;
    Rulerbar* vRuler = nullptr;
    RulerOrigin* rulerOrigin = nullptr;
    uint32_t cameraSerial = 0;
    float cameraTime = 0;
    // Pictures drawn for the view's scale (drawings, PDF pages) are drawn anew only once the
    // camera has stood this long: a zoom or a scroll under way shows the last one scaled.
    static constexpr float kCameraRestSeconds = 0.5f;
    // Whether the camera has stood for kCameraRestSeconds by the program's clock.
    bool CameraResting() const;
    // The program time (seconds) at which the camera's last move has stood kCameraRestSeconds.
    double CameraRestsAt() const { return double(cameraTime) + kCameraRestSeconds; }
    // A perspective frame that follows one drawn while the camera moved, the camera having
    // moved again, is drawn at half the window's size each way and stretched over it: on a
    // software renderer a frame costs in proportion to its pixels, and an orbit, a walk or a
    // drag of the wheel needs frames often more than sharp ones. The first frame of a move and
    // the first once the camera stands are whole; picking and projection keep the window's size.
    bool lowResolutionWhileMoving = true;
    float minOrbitPitch = 0;
    // fov, near and far of the current projection.
    float fov = 1.0471976f, nearPlane = 6, farPlane = 48000;

protected:
    void OnSize(int cx, int cy) override;
    void OnSetFocus(Wnd* oldFocus) override;
    void OnDestroy() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void Scroll(bool horizontal, unsigned code, int thumbPosition);
    // Moves (point) or hides (null) the marker of each ruler that shows one.
    void ChangeShownMarkers(const Vec3* point);
    int ClientWidth() const;
    int ClientHeight() const;
    void DesignArea(float& w, float& d) const;
    // The terrain's extent in x and z; false without a terrain or with a size that is no
    // positive number.
    bool TerrainArea(float& w, float& d) const;
    float GroundHeightAt(const Vec3& p) const;
    bool GroundUnderCursor(const int screen[2], Vec3& hit) const;
    void Store(const Vec3& eye, const Vec3& target);
    void PanOffset(Vec3& offset, int cursor[2], int start[2], bool wrap);

    // Whether this frame of the view at index follows a move of its camera that the frame
    // before followed too; records the camera for the next.
    bool FollowsMoves(int index, const RenderContext& context);
    // The view's context drawn into the moving camera's target set.
    RenderContext* MovingContext(const RenderContext& context, RenderTarget* target);

    std::unique_ptr<ScrollBar> hScroll, vScroll;
    std::unique_ptr<RenderContext> m_movingContext;
    int32_t m_movingContextId = 0;
    Mat4 m_framedViewProjection;
    int m_framedIndex = -1;
    bool m_framedMove = false;
    std::unique_ptr<Viewport> m_ownViewport;
    int m_layingOut = 0;
    bool m_rulersShown = false;
};
