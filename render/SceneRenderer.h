#pragma once

#include "core/Box3.h"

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

// What the design root asks of the renderer while it draws: the current view and pass, the
// frustum test, and the drawing calls. Until the device draws them, the calls are recorded in
// order, so that what a pass would draw can be checked.
class SceneRenderer
{
public:
    enum class Call { Object, WaterMask, SnowBlocker, PlanShadows, Grid, Effect, LensFlare, Birds, Logo, Caption, Lines };
    struct Record
    {
        Call call;
        const Control* control = nullptr;
        int count = 0;      // vertices of a line batch
        bool dimmed = false;
        std::wstring text;  // caption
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
    // Set to 9999999 to force new shadow maps.
    float shadowCameraX = 0.0f;

    bool InFrustum(const Box3& box) const;
    void Draw(Call call, const Control* control = nullptr);
    void DrawCaption(const std::wstring& text, float x, float y, float height);
    void DrawLines(const LineVertex* vertices, int count);

    std::vector<Record> records;
};

// The renderer's one instance.
SceneRenderer& GetSceneRenderer();
