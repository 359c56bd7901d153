#pragma once

#include "core/Mat4.h"
#include "core/ViewRect.h"
#include "render/Frustum.h"
#include "render/LightingRecord.h"
#include "render/MeshQueue.h"

#include <cstdint>
#include <string>

class Camera;
class RenderTarget;
struct SettingsValues;
namespace gpu {
class TextureView;
}

constexpr int kRenderConstantsSize = 624;

// The complete state of one render: its kind, what it renders for, its target set, camera,
// projection and viewport, its lighting and the per-view shader constants derived from them.
// Exactly one context is current at a time; nested renders make their own current and restore
// the previous one.
struct RenderContext
{
    // Pixel rectangle the view may draw into; right and bottom inclusive of the last pixel.
    struct ClipRect
    {
        int left, top, right, bottom;
    };

    // view kind: 0 plan, 1 second plan, 2 perspective, -1 depth only. rect (left, top, right,
    // bottom) and lighting may be null.
    RenderContext(int32_t viewKind, uint32_t purpose, RenderTarget* target, const int32_t* rect,
                  const Camera& camera, const Mat4& projection, float fov, float nearPlane, float farPlane,
                  int32_t id, const LightingRecord* lighting, bool noPresent);
    // Purpose 1 without target over (0, 0, width, height); callers then Init with real values.
    RenderContext(int32_t viewKind, const int32_t size[2]);
    // A blank record for callers that fill the view values themselves (picking).
    RenderContext();
    ~RenderContext();

    void Init(int32_t viewKind, uint32_t purpose, RenderTarget* target, const int32_t* rect, const Camera& camera,
              const Mat4& projection, float fov, float nearPlane, float farPlane, int32_t id,
              const LightingRecord* lighting, bool noPresent);
    void UpdateConstants(const LightingRecord* lighting);
    void SetLighting(const LightingRecord& lighting);
    // The photo program's plan light: colour, angles and strength of the design's current
    // lighting preset, written over the fixed plan light.
    void SetPresetPlanLight(const SettingsValues& settings);

    // Makes the context current, sets its viewport and uploads its constants as the per-view
    // constant buffer of both stages. Null only forgets the current one.
    static void Activate(RenderContext* context);
    static RenderContext* Current();
    // The first context below the depth renders nested in it.
    RenderContext* GetRootContext();
    // The slot that draws items meant for `slot` in the current context; -1: skipped.
    static int MapShaderSlot(int slot);

    // The constant block as floats (offset in bytes).
    float ConstantAt(int offset) const;

    // What picking and screen projection read; Init fills them from the values below.
    Mat4 View;
    Mat4 Projection;
    Mat4 ViewProjection;
    ViewRect Viewport = {0, 0, 0, 0};
    ClipRect Clip = {0, 0, 0, 0};
    float NearDist = 0;

    int32_t viewKind = 2;
    uint32_t purpose = 1;
    RenderTarget* target = nullptr;
    Vec3 eye = {0, 0, 0};
    Vec3 forward = {0, 0, 1};
    Mat4 view;
    Mat4 projection;
    Mat4 cameraWorld;
    Mat4 inverseProjection;
    Mat4 viewProjection;
    Mat4 inverseViewProjection;
    float viewport[6] = {0, 0, 0, 0, 0, 1};
    int32_t rect[4] = {0, 0, 0, 0};
    float fov = 1.5707964f;
    float aspect = 1;
    float nearPlane = 6, farPlane = 48000;
    int32_t size[2] = {0, 0};
    MeshQueue meshQueue;
    Frustum frustum;
    int32_t id = 0;
    float unitsPerPixel = 1;
    bool mirrored = false;
    float northAngle = 0;
    std::wstring skyStyle;
    float moonStyle = 0;
    gpu::TextureView* probe = nullptr; // the environment cube (the probe manager keeps it)
    LightingRecord lighting;
    // What the local lights multiply their intensity by in this render.
    float LightScale = 1.0f;
    RenderContext* parent = nullptr;
    alignas(16) uint8_t constants[kRenderConstantsSize] = {};
    bool noPresent = false;
    int32_t sampleIndex = 0;
    bool drawHorizon = true;
    // The target's pixels to one of the screen's: below 1 while a moving camera draws a smaller
    // frame that is stretched over the window. Its screen coordinates (Viewport, Clip: what
    // projection, sprites and texts count in) stay the window's; only the target is smaller.
    float screenScale = 1;
};

// The destruction step of a context: gives back its sky style text, the one thing it owns.
void ReleaseRenderContextName(RenderContext& context);
