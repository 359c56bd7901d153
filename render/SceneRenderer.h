#pragma once

#include "core/Box3.h"
#include "core/Rect2.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

class Control;

// A line vertex of the device's line shader: position and a 32-bit colour.
struct LineVertex
{
    float x, y, z;
    uint32_t colour;
};

// The device's line-strip shaders: slot 66 draws at the vertices' heights, slot 63 at a fixed one.
inline constexpr int kLineStripShaderSlot = 66;
inline constexpr int kLineStripZShaderSlot = 63;

// What the design and its objects ask of the renderer while they draw: the current view and
// pass, the frustum test, and the drawing calls. The calls that draw (the plan grid, captions,
// line lists and strips) queue into their shaders; every call is also recorded in order, so
// that what a pass draws can be checked headless.
class SceneRenderer
{
public:
    enum class Call {
        Object, WaterMask, SnowBlocker, PlanShadows, Grid, Effect, LensFlare, Birds, Logo, Caption, Lines,
        LineStrip, LineStripZ, ClippedPolyline, RectOutline
    };
    struct Record
    {
        Call call = Call::Object;
        const Control* control = nullptr;
        int count = 0;      // vertices of a line batch
        bool dimmed = false;
        std::wstring text;  // caption
        // Line strips and polylines: the world points and how they are drawn.
        std::vector<Vec3> points;
        bool closed = false;
        int flag = 0;       // polyline flag; 1 for a highlighted rectangle outline
        uint32_t colour = 0;
        float width = 0.0f;
        const char* texture = nullptr; // a polyline's own band picture; none for the selection looks
        Rect2 rect = kEmptyRect2;
    };

    // Current render context: view kind (0 plan, 2 perspective, -1 other renders), pass bit
    // (1 main, 2 print, 0x8000 overlay), the printer state and the viewport layout.
    int viewKind = 2;
    uint32_t pass = 1;
    bool printing = false;
    bool previewing = false;
    int viewportLayout = 0;
    // The view frustum as a world box; everything by default.
    Box3 frustum = {-kNone, -kNone, -kNone, kNone, kNone, kNone};
    // Objects drawn while it is above 0 are greyed.
    int dimming = 0;

    bool InFrustum(const Box3& box) const;
    void Draw(Call call, const Control* control = nullptr);
    // A caption at x, y display units from the view's left and top (y below 0: -y above the
    // bottom), height units tall; recorded with its place as rect (min x, min y = x, y).
    void DrawCaption(const std::wstring& text, float x, float y, float height);
    void DrawLines(const LineVertex* vertices, int count);
    // A line strip through one of the line-strip shader slots.
    void DrawLineStrip(int shaderSlot, const Vec3* points, int count, uint32_t colour);
    // World points clipped to the view volume, drawn as lines (width 0: the default width).
    void DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag, uint32_t colour, float width,
                             const char* texture = nullptr);
    // A screen rectangle as a closed line in the highlight or the selection style; nothing
    // for an empty rectangle.
    void DrawRectOutline(const Rect2& rect, bool highlight);

    std::vector<Record> records;

private:
    Record& Add(Call call);
};

// The renderer's one instance.
SceneRenderer& GetSceneRenderer();
