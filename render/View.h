#pragma once

// The design's view: the three camera records (plan, second plan, perspective), the matrices of
// the current one, navigation, picking and screenshots. The window that shows it is the
// Viewport; the view only reads its client rectangle, viewport rectangle and render target.
#include "core/Mat4.h"
#include "core/Plane.h"
#include "core/Vec3.h"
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
class Scene;
class SnapEngine;
class Viewport;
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

class View
{
public:
    // What the view needs of the running program; the program installs it. Every hook may be
    // null: no design, no listeners.
    struct Services
    {
        // The design's ray query (pool water, grid, terrain, objects); false without a design.
        bool (*pickRay)(PickQuery& query) = nullptr;
        // The terrain's bounds (whole design) or the selection's; false without them.
        bool (*designBounds)(bool wholeDesign, Box3& box) = nullptr;
        bool (*walkthroughRunning)() = nullptr;
        // Offered to the input listeners: 1 is "view changed".
        void (*notifyListeners)(int code) = nullptr;
        void (*updateUi)() = nullptr;
        void (*selectViewTab)(int command) = nullptr;
        void (*markModified)() = nullptr;
        // Snaps a picked point with the engine (all snap kinds).
        void (*snap)(SnapEngine* engine, Vec3& point) = nullptr;
        // Shows "Screenshot canceled" (and other warnings by string id).
        void (*warn)(int stringId) = nullptr;
    };
    static void SetServices(const Services& services);
    static const Services& GetServices();

    View();
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The one view; null before it is made and after it is gone.
    static View* Current();

    void SetViewport(Viewport* viewport) { this->viewport = viewport; }

    // ---- Cameras ----
    void SetView(int index, bool force);
    void SetCamera(int index, const Vec3& eye, const Vec3& target);
    void ResetPlanCamera();
    void UpdateCamera();
    void UpdateRenderContext(int index);
    void RenderFrame();
    // The frame of the open headset session from the current context: each eye rendered offscreen
    // from the level view; false when the session failed.
    bool RenderHeadsetFrame(RenderContext& context);
    ViewCamera& Record() { return cameras[currentView < 0 ? 2 : currentView]; }
    bool IsPlan() const { return currentView == 0 || currentView == 1; }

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
    uint32_t cameraSerial = 0;
    float cameraTime = 0;
    float minOrbitPitch = 0;
    // fov, near and far of the current projection.
    float fov = 1.0471976f, nearPlane = 6, farPlane = 48000;

private:
    int ClientWidth() const;
    int ClientHeight() const;
    void DesignArea(float& w, float& d) const;
    float GroundHeightAt(const Vec3& p) const;
    bool GroundUnderCursor(const int screen[2], Vec3& hit) const;
    void Store(const Vec3& eye, const Vec3& target);
    void PanOffset(Vec3& offset, int cursor[2], int start[2], bool wrap);
};
