// The depth renders of Device: the sun's shadow cascades, a spot light's shadow map and the
// snow's height map. Each makes a depth context, lets its casters queue into the depth slots
// and draws them into its depth view.
#include "render/Device.h"

#include "core/Box3.h"
#include "core/CheckDx.h"
#include "document/SpatialGrid.h"
#include "objects/Object.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/RenderContext.h"
#include "render/RenderContextRestore.h"
#include "render/RenderItems.h"
#include "render/RenderHost.h"
#include "render/SunCascades.h"
#include "render/TextureViews.h"
#include "render/shaders/Shader.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
constexpr uint32_t kSunShadowRender = 0x1000000;
constexpr uint32_t kLightShadowRender = 0x2000000;
constexpr uint32_t kSnowDepthRender = 0x4000000;
constexpr int kFirstShadowDepthSlot = 71, kLastShadowDepthSlot = 75;
constexpr int kFirstSnowDepthSlot = 76, kLastSnowDepthSlot = 78;
constexpr int32_t kSnowDepthSize = 1024;
constexpr float kNoDepth = 9999999.0f;

// The current (depth) context's pass over the depth slots first..last: the casters queue
// through the mesh queue, then the slots draw into depthView.
void DrawDepthSlots(Device& device, gpu::TextureView* depthView, int first, int last,
                    const std::function<void()>& queueCasters)
{
    RenderContext* depth = RenderContext::Current();
    gpu::Context* c = device.context;
    // Direct3D does not let shaders read a texture while it is the depth target, so the first
    // eight slots of both stages are emptied before depthView is bound.
    gpu::TextureView* none[8] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 8, none);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
    for (int slot = first; slot <= last; ++slot)
        if (Shader* s = device.GetShader(slot))
            s->PrepareFrame();
    c->SetRenderTargets(0, nullptr, depthView);
    depth->meshQueue.instancePool = device.vertexPool;
    {
        ContextMeshDrawPass meshPass;
        MeshDrawPass* outerPass = CurrentMeshDrawPass();
        // The casters find this pass through the current-pass pointer, so it is set before they
        // queue. The queue is flushed while the pass is still current, and the outer pass goes
        // back before meshPass leaves its scope.
        SetCurrentMeshDrawPass(&meshPass);
        queueCasters();
        FlushMeshQueue(depth->meshQueue);
        SetCurrentMeshDrawPass(outerPass);
    }
    for (int slot = first; slot <= last; ++slot)
        if (Shader* s = device.GetShader(slot))
            s->Draw();
    c->SetRenderTargets(0, nullptr, nullptr);
    for (int slot = first; slot <= last; ++slot)
        if (Shader* s = device.GetShader(slot))
            s->Flush();
}

void QueueShadowCasters(const std::vector<Object*>& casters)
{
    for (Object* o : casters)
        o->DrawShadow();
}
} // namespace

void Device::ReleaseCascades()
{
    for (int i = 0; i < kCascadeCount; ++i) {
        gpu::SafeRelease(cascadeDepthViews[i]);
        gpu::SafeRelease(cascadeViews[i]);
        gpu::SafeRelease(cascadeTextures[i]);
    }
    cascadeSize = 0;
}

// Draws the cascades due this frame and writes their view-projections to matrices. Entries of
// skipped cascades are left untouched, so the caller must keep the array, of kCascadeCount
// entries, from one frame to the next.
void Device::RenderSunShadows(RenderItems* items, Mat4* matrices)
{
    RenderContext* current = RenderContext::Current();
    if (!current)
        return;
    const Settings* settings = Settings::Current();
    const int32_t size = CascadeSizeForQuality(settings ? settings->ShadowQual : 1);
    if (size != cascadeSize || !cascadeTextures[0]) {
        ReleaseCascades();
        for (int i = 0; i < kCascadeCount; ++i)
            CheckDx(CreateTextureWithViews(gpu::Format::R16_Typeless, uint32_t(size), uint32_t(size),
                                           &cascadeTextures[i], nullptr, &cascadeViews[i],
                                           &cascadeDepthViews[i]),
                    __FILE__, __LINE__);
        cascadeSize = size;
    }
    const bool still =
        CascadeCameraStill(cascadeEye, cascadeForward, current->purpose, sceneRebuilt, current->eye, current->forward);
    const int farCascade = CascadeForFrame(frameNumber);
    cascadesDrawn = 0;

    Box3 casterBounds = {};
    const bool ownCasters = items && items->ownShadowCasters;
    if (ownCasters)
        casterBounds = items->GetBounds();
    SpatialGrid* grid = ownCasters ? nullptr : TheRenderHost().DesignGrid();
    std::vector<Object*> casters;
    for (int i = 0; i < kCascadeCount; ++i) {
        // With a still camera only cascade 0 and the far cascade chosen for this frame are drawn;
        // the others keep their last texture and matrix.
        if (i > 0 && still && i != farCascade)
            continue;
        Vec3 centre;
        float radius = 0;
        // The sphere is found from the field of view, aspect and span alone, so its radius stays
        // the same however the camera moves or turns. cameraWorld then carries its centre into the
        // world.
        CascadeSliceSphere(current->fov, current->aspect, CascadeSpanOf(i), centre, radius);
        Mat4TransformPoints(current->cameraWorld, &centre, 1);
        const Mat4 light = CascadeLightView(centre, current->lighting.sunAzimuth, current->lighting.sunElevation,
                                            radius, size);
        float range[2] = {kNoDepth, -kNoDepth};
        casters.clear();
        if (ownCasters) {
            Vec3 corners[8];
            // The bits of k pick the corner: k = 5 (binary 101) takes maxX, minY, maxZ. All eight
            // are needed, since in light space any of them may be the nearest or farthest.
            for (int k = 0; k < 8; ++k)
                corners[k] = {k & 1 ? casterBounds.maxX : casterBounds.minX, k & 2 ? casterBounds.maxY : casterBounds.minY,
                              k & 4 ? casterBounds.maxZ : casterBounds.minZ};
            Mat4TransformPoints(light, corners, 8);
            for (const Vec3& p : corners) {
                range[0] = std::min(range[0], p.z);
                range[1] = std::max(range[1], p.z);
            }
        } else if (grid) {
            // The box is as wide as the sphere but practically endless along the light, because a
            // caster far outside the slice can still throw its shadow into it.
            const Box3 box = {-radius, -radius, -kNoDepth, radius, radius, kNoDepth};
            grid->CollectInVolume(casters, light, box, range, false, kSunShadowRender);
        }
        float zmin = range[0], zmax = range[1];
        // Without casters the range is still inverted (9999999 > -10000000), so it becomes 0 to 1
        // to give the projection a positive depth.
        if (zmin > zmax - 1) {
            zmin = 0;
            zmax = 1;
        }
        const Mat4 projection = CascadeProjection(radius, zmin, zmax);
        const int32_t rect[4] = {0, 0, size, size};
        // Built before depth and so destroyed after it: the context activated below is a local of
        // this loop pass and must not stay current beyond it.
        RenderContextRestore restore(current);
        RenderContext depth(-1, kSunShadowRender, nullptr, rect, CameraOfView(light), projection, 1.5707964f, zmin,
                            zmax, 0, &current->lighting, true);
        matrices[i] = depth.viewProjection;
        RenderContext::Activate(&depth);
        context->ClearDepthStencil(cascadeDepthViews[i], true, true, 1.0f, 0);
        DrawDepthSlots(*this, cascadeDepthViews[i], kFirstShadowDepthSlot, kLastShadowDepthSlot, [&] {
            if (ownCasters)
                items->DrawShadow();
            else
                QueueShadowCasters(casters);
        });
        // Bit i stands for cascade i, so drawing cascades 0 and 1 leaves 3.
        cascadesDrawn |= 1u << i;
    }
}

void Device::RenderLightShadow(gpu::TextureView* depthView, const Mat4& lightView, const Mat4& projection,
                               int32_t size, float coneAngle, float range, float nearPlane)
{
    RenderContext* current = RenderContext::Current();
    if (!depthView)
        return;
    // coneAngle is the full angle in radians, so e is the cone's half width at its far end: an
    // angle of 1.5708 and a range of 10 give about 10. The box then spans -10 to 10 across and 0
    // to 10 in depth, and its corners also take in casters outside the cone.
    const float e = std::tan(coneAngle / 2) * range;
    const Box3 box = {-e, -e, 0, e, e, range};
    std::vector<Object*> casters;
    if (SpatialGrid* grid = TheRenderHost().DesignGrid()) {
        // Not read back: the caller's projection, nearPlane and range already fix the depths.
        float depthRange[2] = {kNoDepth, -kNoDepth};
        grid->CollectInVolume(casters, lightView, box, depthRange, true, kLightShadowRender);
    }
    const int32_t rect[4] = {0, 0, size, size};
    RenderContextRestore restore(current);
    // A null current only leaves this context without lighting, whereas RenderSunShadows needs one
    // for its camera and sun.
    RenderContext depth(-1, kLightShadowRender, nullptr, rect, CameraOfView(lightView), projection, coneAngle / 2,
                        nearPlane, range, 0, current ? &current->lighting : nullptr, true);
    RenderContext::Activate(&depth);
    context->ClearDepthStencil(depthView, true, false, 1.0f, 0);
    DrawDepthSlots(*this, depthView, kFirstShadowDepthSlot, kLastShadowDepthSlot,
                   [&casters] { QueueShadowCasters(casters); });
}

// Renders at a fixed 1024 by 1024, so depthView must belong to a texture of that size. The host
// queues the casters itself; none are collected from the grid here.
void Device::RenderSnowDepth(gpu::TextureView* depthView, const Mat4& view, const Mat4& projection, float nearPlane,
                             float farPlane)
{
    RenderContext* current = RenderContext::Current();
    if (!depthView)
        return;
    const int32_t rect[4] = {0, 0, kSnowDepthSize, kSnowDepthSize};
    RenderContextRestore restore(current);
    RenderContext depth(-1, kSnowDepthRender, nullptr, rect, CameraOfView(view), projection, 1.5707964f, nearPlane,
                        farPlane, 0, current ? &current->lighting : nullptr, true);
    RenderContext::Activate(&depth);
    context->ClearDepthStencil(depthView, true, false, 1.0f, 0);
    DrawDepthSlots(*this, depthView, kFirstSnowDepthSlot, kLastSnowDepthSlot, [] { TheRenderHost().QueueSnowDepth(); });
}
