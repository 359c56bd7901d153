#pragma once

// The plan view's soft drop shadows: every visible caster's silhouette, shifted along the shadow
// direction by its offset and lowered a little, darkened and blurred into one screen-aligned
// picture that is multiplied over the plan. The picture is rendered again only a second after
// the design or the view last changed, then fades in over a second, so that panning, zooming
// and editing stay fast.
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Object;
struct ModelMesh;
struct SettingsValues;

namespace gpu {
class Texture2D;
class TextureView;
} // namespace gpu

class PlanShadows
{
public:
    PlanShadows();
    ~PlanShadows();
    PlanShadows(const PlanShadows&) = delete;
    PlanShadows& operator=(const PlanShadows&) = delete;

    // Once per plan frame while the design's shadows are on: renders when due, then queues the
    // picture for the plan's shadow pass.
    void Draw();
    bool Prepare();
    bool Render();
    void DrawPass(int pass);
    // One mesh of the caster being drawn: its silhouette in pass 0, its shadow in pass 1.
    void AddMesh(const Mat4& world, const ModelMesh& mesh);
    void ReleaseTargets();
    // Renders again a second from now.
    void MarkDirty();

    // The square target edge for a view: the power of two that holds both sides, 32 ... 4096.
    static int32_t TargetSize(int32_t width, int32_t height);
    // How strongly the shadows show for a plan eye height: fading out from 540 to 720 inches in
    // the interactive view (purpose 1), always full elsewhere.
    static float ZoomFadeFor(uint32_t purpose, float eyeHeight);
    // The plan direction the design's settings give, scaled so that its larger plan component
    // has length 1.
    static Vec3 DirectionFor(const SettingsValues& settings);
    // (d^2.2, d^2.2, d^2.2, 1) for d = 1 - darkness / 100.
    static void ColourFor(int darkness, float colour[4]);

    // The design's objects in list order, which the passes walk; set by the design.
    const std::vector<Object*>* objects = nullptr;

    int32_t viewWidth = 0, viewHeight = 0;
    Mat4 view, projection, viewProjection, shadowTexMatrix;
    Vec3 eye = {0, 0, 0};
    int32_t size = 0;
    uint8_t pass = 0;
    float offset = 1.0f;
    float colour[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    Vec3 direction = {1, 0, 0};
    bool dirty = true;
    int32_t objectNumber = 0;
    // The last render met no caster in the view: its picture is white and darkens nothing, so it
    // is neither shaded, blurred nor drawn (a print renders its shadows again for every tile).
    bool empty = false;
    float zoomFade = 1.0f;
    float fadeStart = 0.0f;

    gpu::Texture2D* castersTexture = nullptr;
    gpu::Texture2D* shadowTexture = nullptr;
    gpu::Texture2D* blurTexture = nullptr;
    gpu::Texture2D* depthTexture = nullptr;
    gpu::TextureView* castersTarget = nullptr;
    gpu::TextureView* castersView = nullptr;
    gpu::TextureView* shadowTarget = nullptr;
    gpu::TextureView* shadowView = nullptr;
    gpu::TextureView* blurTarget = nullptr;
    gpu::TextureView* blurView = nullptr;
    gpu::TextureView* depthView = nullptr;
};
