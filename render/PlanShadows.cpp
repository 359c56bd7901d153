/*
 * Renders the shadow picture in two passes over the same casters and queues it for drawing. Draw
 * runs per frame and decides from the dirty flag, the fadeStart time and the mouse capture whether
 * to wait, to call Render or to reuse the last picture. Render calls Prepare for the matrices and
 * targets, then DrawPass twice; each caster's DrawPlanShadow is handed this object, and AddMesh
 * turns meshes into shader items. The members pass, offset, objectNumber, direction and colour
 * carry the state between these calls, so they must be set before the pass that reads them.
 */
#include "render/PlanShadows.h"

#include "core/CheckDx.h"
#include "core/Rect2.h"
#include "core/ViewRect.h"
#include "objects/Object.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/window/Wnd.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Frustum.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/RenderContextRestore.h"
#include "render/RenderHost.h"
#include "render/ScreenRectTransform.h"
#include "render/TextureViews.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/MeshPSBlendShader.h"
#include "render/shaders/MeshPSDepthShader.h"
#include "render/shaders/PlanShadowsShader.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kCasterDepthSlot = 80, kCasterShadowSlot = 81, kDrawSlot = 126, kBlurSlot = 132;
// Render uses one context for both passes and changes only its purpose from the first value to the
// second in between.
constexpr uint32_t kShadowRenderPurpose = 0x8000000, kShadowPassPurpose = 0x800;
// The picture reaches this far beyond the view on every side, so that the blur and the shifted
// shadows of casters just outside it still show at the edges.
constexpr int32_t kShadowMargin = 16;
constexpr float kDelaySeconds = 1.0f;
constexpr float kRadiansPerDegree = 0.017453292f;
// Shadows lie this far below their casters, so that a caster hides its own.
constexpr float kShadowDrop = 4.0f;

float PlanShadowsNow()
{
    return float(TheRenderHost().ProgramTime());
}
} // namespace

PlanShadows::PlanShadows()
    : view(kIdentityMatrix), projection(kIdentityMatrix), viewProjection(kIdentityMatrix),
      shadowTexMatrix(kIdentityMatrix)
{
}

PlanShadows::~PlanShadows()
{
    ReleaseTargets();
}

void PlanShadows::ReleaseTargets()
{
    gpu::SafeRelease(castersTarget);
    gpu::SafeRelease(castersView);
    gpu::SafeRelease(shadowTarget);
    gpu::SafeRelease(shadowView);
    gpu::SafeRelease(blurTarget);
    gpu::SafeRelease(blurView);
    gpu::SafeRelease(depthView);
    gpu::SafeRelease(castersTexture);
    gpu::SafeRelease(shadowTexture);
    gpu::SafeRelease(blurTexture);
    gpu::SafeRelease(depthTexture);
}

// The old picture is not drawn while the delay runs, because Draw returns early on a dirty
// picture. Marked at time 10, fadeStart is 11: the render happens on the first Draw at or after
// 11, and at 11.25 the fade stands at 0.25.
void PlanShadows::MarkDirty()
{
    dirty = true;
    fadeStart = PlanShadowsNow() + kDelaySeconds;
}

// A 1300 x 800 view gets 2048. Views larger than 4096 stay at 4096, so their picture is stretched
// when drawn, and a zero size still gives 32.
int32_t PlanShadows::TargetSize(int32_t width, int32_t height)
{
    const int32_t need = std::max(width, height);
    int32_t edge = 32;
    while (edge < need && edge < 4096)
        edge *= 2;
    return edge;
}

float PlanShadows::ZoomFadeFor(uint32_t purpose, float eyeHeight)
{
    if (purpose != 1)
        return 1.0f;
    // The negated test also catches NaN, which fails both comparisons and ends as 0.
    if (!(eyeHeight >= 540.0f))
        return eyeHeight < 540.0f ? 1.0f : 0.0f; // a non-finite height shows nothing
    if (eyeHeight > 720.0f)
        return 0.0f;
    // An eye height of 630 gives 1 - 90 / 180 = 0.5.
    return 1.0f - (eyeHeight - 540.0f) / 180.0f;
}

Vec3 PlanShadows::DirectionFor(const SettingsValues& settings)
{
    float degrees = settings.PlanShadowsUseCustomDir ? -float(settings.PlanShadowsCustomDir)
                                                     : -(settings.CompassAngle + 90.0f);
    // The angle comes from stored settings; a NaN or infinity would otherwise pass through into
    // every shadow's position.
    if (!std::isfinite(degrees))
        degrees = 0;
    // Whole turns first, so that a stored angle of any size costs nothing below.
    degrees = std::fmod(degrees, 360.0f);
    const float angle = degrees * kRadiansPerDegree;
    Vec3 d = {std::cos(angle), 0.0f, -std::sin(angle)};
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length > 0) {
        d.x /= length;
        d.z /= length;
    }
    // Into -45 ... 45 degrees: the cosine there is the larger plan component's length.
    const float folded = std::remainder(degrees, 90.0f) * kRadiansPerDegree;
    const float scale = std::max(std::fabs(std::cos(folded)), 1e-5f);
    d.x /= scale;
    d.z /= scale;
    return d;
}

// Darkness 45 gives d = 0.55 and a colour of about 0.268; 0 gives white and 100 gives black.
void PlanShadows::ColourFor(int darkness, float out[4])
{
    // Settings outside the dialog's range would give no colour at all (a negative base).
    const float d = 1.0f - float(std::clamp(darkness, 0, 100)) * 0.01f;
    const float c = std::pow(d, 2.2f);
    out[0] = out[1] = out[2] = c;
    out[3] = 1.0f;
}

// Takes the view from the current context and makes the targets fit it. False means that nothing
// should be rendered: there is no context or device, or the eye is so high that the shadows have
// faded out.
bool PlanShadows::Prepare()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !g_D3DDevice)
        return false;
    eye = context->eye;
    viewWidth = int32_t(context->viewport[2]);
    viewHeight = int32_t(context->viewport[3]);
    zoomFade = ZoomFadeFor(context->purpose, eye.y);
    if (zoomFade < 1e-5f)
        return false;
    dirty = true;
    const int32_t edge = TargetSize(viewWidth, viewHeight);
    view = context->view;
    projection = context->projection;
    // Shrinks the image so that the margin fits into the same clip range: for a view 1000 wide the
    // factor is 1000 / 1032. Draw places the picture on a rectangle larger by the same margin,
    // which cancels the factor; both must use kShadowMargin.
    Mat4Scale(projection, float(viewWidth) / float(viewWidth + 2 * kShadowMargin),
              float(viewHeight) / float(viewHeight + 2 * kShadowMargin), 1);
    viewProjection = view;
    Mat4Multiply(viewProjection, projection);
    // The targets depend only on the edge, so a resize that stays within the same power of two
    // keeps them.
    if (edge == size && castersTarget)
        return true;
    ReleaseTargets();
    size = edge;
    const auto colourTarget = [this](gpu::Texture2D** texture, gpu::TextureView** target,
                                     gpu::TextureView** view, int line) {
        CheckDx(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, uint32_t(size), uint32_t(size),
                                       texture, target, view, nullptr),
                "planshadows", line);
    };
    colourTarget(&castersTexture, &castersTarget, &castersView, __LINE__);
    colourTarget(&shadowTexture, &shadowTarget, &shadowView, __LINE__);
    colourTarget(&blurTexture, &blurTarget, &blurView, __LINE__);
    CheckDx(CreateTextureWithViews(gpu::Format::R32_Typeless, uint32_t(size), uint32_t(size),
                                   &depthTexture, nullptr, nullptr, &depthView),
            "planshadows", __LINE__);
    return true;
}

// Pass 0 draws the casters with their numbers, pass 1 draws the shifted shadows while reading that
// result, and the blur finishes the picture. True means the picture is up to date, even when it is
// empty; on false the dirty flag stays set and Draw tries again.
bool PlanShadows::Render()
{
    if (!Prepare() || !castersTarget || !shadowTarget || !blurTarget || !depthView)
        return false;
    RenderContext* current = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    c->ClearDepthStencil(depthView, true, true, 1.0f, 0);
    const float none[4] = {0, 0, 0, 0}, white[4] = {1, 1, 1, 1};
    c->ClearRenderTarget(castersTarget, none);
    // The picture is multiplied over the plan, so white is the value that changes nothing.
    c->ClearRenderTarget(shadowTarget, white);

    // The current context is handed over before the local one below is activated, since that one
    // ends with this method.
    RenderContextRestore restore(current);
    const int32_t rect[4] = {0, 0, size, size};
    RenderContext shadows(current->viewKind, kShadowRenderPurpose, nullptr, rect,
                          CameraOfView(view), projection, 1.5707964f, current->nearPlane,
                          current->farPlane, 0, &current->lighting, true);
    RenderContext::Activate(&shadows);
    c->SetRenderTargets(1, &castersTarget, depthView);

    const SettingsValues& settings = DesignSettings();
    ColourFor(settings.PlanShadowDarkness, colour);
    DrawPass(0);

    direction = DirectionFor(settings);
    // Clip space to texture space, addressing texel centres.
    const float t = 0.5f / float(size) + 0.5f;
    Mat4 toTexture = kIdentityMatrix;
    toTexture.m[0] = 0.5f;
    toTexture.m[5] = -0.5f;
    toTexture.m[12] = t;
    toTexture.m[13] = t;
    shadowTexMatrix = viewProjection;
    Mat4Multiply(shadowTexMatrix, toTexture);
    // Without a caster in view the picture stays white: nothing to shade or blur, and the plan
    // draws no shadow over it.
    empty = objectNumber == 0;
    if (empty) {
        c->SetRenderTargets(0, nullptr, nullptr);
        dirty = false;
        return true;
    }

    // Replaces castersTarget before castersView is read: a texture cannot be a render target and a
    // shader input at the same time. The depth view is kept from pass 0 without another clear.
    c->SetRenderTargets(1, &shadowTarget, depthView);
    // The context was activated by pointer, so the change reaches the active context directly.
    shadows.purpose = kShadowPassPurpose;
    auto* shade = dynamic_cast<MeshPSBlendShader*>(g_Device->GetShader(kCasterShadowSlot));
    if (shade)
        shade->planShadowCasters = castersView;
    DrawPass(1);
    // The numbers are ours and may be released with the targets: the shader keeps no pointer.
    if (shade)
        shade->planShadowCasters = nullptr;
    // Unbinds the shadow target, which the blur reads as its source.
    c->SetRenderTargets(0, nullptr, nullptr);

    if (auto* blur = dynamic_cast<BlurShader*>(g_Device->GetShader(kBlurSlot))) {
        const int32_t extent[2] = {size, size};
        // The blur target is the intermediate; the result must end in shadowTarget, because Draw
        // hands shadowView to the plan.
        blur->Blur(shadowTarget, shadowView, shadowView, blurTarget, blurView, extent, 1);
    }
    c->SetRenderTargets(0, nullptr, nullptr);
    dirty = false;
    return true;
}

// Walks the objects once, lets each visible caster queue its meshes, then has the shader draw them
// together. AddMesh reads pass, offset and objectNumber, so these are set before DrawPlanShadow is
// called.
void PlanShadows::DrawPass(int which)
{
    pass = uint8_t(which);
    Shader* shader =
        g_Device ? g_Device->GetShader(which == 0 ? kCasterDepthSlot : kCasterShadowSlot) : nullptr;
    if (!shader)
        return;
    shader->PrepareFrame();
    // Numbers restart at 1 in each pass. Both passes use the same list and the same tests, so a
    // caster has the same number in both; a test that applied to one pass alone would break the
    // match between shadow and caster.
    objectNumber = 0;
    const RenderContext* context = RenderContext::Current();
    if (objects && context) {
        for (Object* o : *objects) {
            if (!o || o->HasHost())
                continue;
            if (o->HasState(Object::StateHidden) || !o->HasState(Object::StatePlanShadow) ||
                !(o->AdvFlags & Object::AdvPlanShadow))
                continue;
            // The active context's frustum includes the margin, so casters just outside the view
            // are kept.
            if (!Frustum::IntersectsBox(context->frustum, o->GetBounds()))
                continue;
            const float own = o->GetPlanShadowOffset();
            ++objectNumber;
            // An offset of 0.25 is raised to 1, and a NaN or infinity becomes 1 too.
            offset = std::isfinite(own) ? std::max(own, 1.0f) : 1.0f;
            o->DrawPlanShadow(*this);
        }
    }
    shader->Draw();
    shader->Flush();
}

// Both passes queue the same mesh and number, but pass 1 moves it first. With offset 5 and
// direction (1, 0, -1) the shadow lies at x + 5, y - 4, z - 5.
void PlanShadows::AddMesh(const Mat4& world, const ModelMesh& mesh)
{
    if (!g_Device || !mesh.data)
        return;
    Texture* texture = mesh.material.GetColorTexture();
    if (pass == 1) {
        if (offset < 1e-5f)
            return;
        Mat4 shifted = world;
        Mat4Translate(shifted, offset * direction.x, -kShadowDrop, offset * direction.z);
        if (auto* shade = dynamic_cast<MeshPSBlendShader*>(g_Device->GetShader(kCasterShadowSlot)))
            shade->AddItem(texture, *mesh.data, shifted, shadowTexMatrix, colour, objectNumber);
        return;
    }
    if (auto* depth = dynamic_cast<MeshPSDepthShader*>(g_Device->GetShader(kCasterDepthSlot)))
        depth->AddItem(texture, *mesh.data, world, objectNumber);
}

// Works in four steps: note changes of the view, render if that is due, work out the fade, queue
// the picture. Several early returns leave the plan without shadows for this frame.
void PlanShadows::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !g_Device || !g_D3DDevice)
        return;
    const float now = PlanShadowsNow();
    const bool captured = Wnd::GetCapture() != nullptr;
    // While the mouse is captured, as in a drag, each frame moves the deadline on, so the second
    // of rest starts when the capture ends.
    if (captured && dirty) {
        fadeStart = now + kDelaySeconds;
        return;
    }
    const int32_t width = int32_t(context->viewport[2]), height = int32_t(context->viewport[3]);
    // The new size and eye are stored at once; otherwise the next frame would see the same
    // difference and the delay would never run out.
    if (width != viewWidth || height != viewHeight || std::fabs(context->eye.x - eye.x) >= 1e-5f ||
        std::fabs(context->eye.y - eye.y) >= 1e-5f || std::fabs(context->eye.z - eye.z) >= 1e-5f) {
        dirty = true;
        fadeStart = now + kDelaySeconds;
        viewWidth = width;
        viewHeight = height;
        eye = context->eye;
    }
    if (context->purpose == 2) {
        dirty = true;
        // Zero means no wait and no fade: a context of purpose 2 gets its shadows in the same
        // frame at full strength.
        fadeStart = 0;
    }
    if (dirty && !captured) {
        if (now < fadeStart)
            return;
        if (!Render()) {
            // The next frame tries again without a new delay, and a later success shows without a
            // fade.
            fadeStart = 0;
            return;
        }
    }
    if (!shadowView || empty)
        return;
    float a = 1.0f;
    if (fadeStart > 0) {
        // During a captured move fadeStart lies ahead of now, so this gives 0 and the outdated
        // picture is not drawn.
        a = std::max(now - fadeStart, 0.0f);
        if (a >= 1.0f) {
            a = 1.0f;
            fadeStart = 0;
        }
    }
    a *= zoomFade;
    if (a < 1e-5f)
        return;
    auto* draw = dynamic_cast<PlanShadowsShader*>(g_Device->GetShader(kDrawSlot));
    if (!draw)
        return;
    const Rect2 rect = {float(-kShadowMargin), float(-kShadowMargin),
                        float(viewWidth + kShadowMargin), float(viewHeight + kShadowMargin)};
    Mat4 transform;
    MakeScreenRectTransform(transform, rect, ViewRect{0, 0, float(viewWidth), float(viewHeight)},
                            0);
    // Lightens the picture while it fades in. With a shadow colour of 0.268 and a = 0.5, g is
    // 0.732 * 0.5 = 0.366; added to the colour this gives 0.634, halfway to white. At a = 1
    // nothing is added.
    const float g = std::clamp((1.0f - colour[0]) * (1.0f - a), 0.0f, 1.0f);
    const float lift[4] = {g, g, g, 1.0f};
    draw->AddShadow(transform, shadowView, lift);
}
