// The depth renders of Device: the sun's shadow cascades.
#include "render/Device.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/RenderContext.h"
#include "render/RenderContextRestore.h"
#include "render/RenderItems.h"
#include "render/SunCascades.h"
#include "render/TextureViews.h"
#include "render/shaders/Shader.h"
#include "core/Box3.h"
#include "settings/Settings.h"

#include <algorithm>

namespace {
constexpr uint32_t kSunShadowRender = 0x1000000;
constexpr int kFirstShadowDepthSlot = 71, kLastShadowDepthSlot = 75;
} // namespace

void Device::ReleaseCascades()
{
    for (int i = 0; i < kCascadeCount; ++i) {
        gpu::SafeRelease(cascadeDepthViews[i]);
        gpu::SafeRelease(cascadeResources[i]);
        gpu::SafeRelease(cascadeTextures[i]);
    }
    cascadeSize = 0;
}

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
                                           &cascadeTextures[i], nullptr, &cascadeResources[i],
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
    for (int i = 0; i < kCascadeCount; ++i) {
        if (i > 0 && still && i != farCascade)
            continue;
        Vec3 centre;
        float radius = 0;
        CascadeSliceSphere(current->fov, current->aspect, CascadeSpanOf(i), centre, radius);
        Mat4TransformPoints(current->cameraWorld, &centre, 1);
        const Mat4 light = CascadeLightView(centre, current->lighting.sunAzimuth, current->lighting.sunElevation,
                                            radius, size);
        float zmin = 9999999.0f, zmax = -9999999.0f;
        if (ownCasters) {
            Vec3 corners[8];
            for (int k = 0; k < 8; ++k)
                corners[k] = {k & 1 ? casterBounds.maxX : casterBounds.minX, k & 2 ? casterBounds.maxY : casterBounds.minY,
                              k & 4 ? casterBounds.maxZ : casterBounds.minZ};
            Mat4TransformPoints(light, corners, 8);
            for (const Vec3& p : corners) {
                zmin = std::min(zmin, p.z);
                zmax = std::max(zmax, p.z);
            }
        }
        if (zmin > zmax - 1) {
            zmin = 0;
            zmax = 1;
        }
        const Mat4 projection = CascadeProjection(radius, zmin, zmax);
        Camera camera;
        camera.view = light;
        camera.world = light;
        Mat4Invert(camera.world);
        const int32_t rect[4] = {0, 0, size, size};
        RenderContextRestore restore(current);
        RenderContext depth(-1, kSunShadowRender, nullptr, rect, camera, projection, 1.5707964f, zmin, zmax, 0,
                            &current->lighting, true);
        matrices[i] = depth.viewProjection;
        RenderContext::Activate(&depth);
        context->ClearDepthStencil(cascadeDepthViews[i], true, true, 1.0f, 0);
        context->SetRenderTargets(0, nullptr, cascadeDepthViews[i]);
        for (int slot = kFirstShadowDepthSlot; slot <= kLastShadowDepthSlot; ++slot)
            if (Shader* s = GetShader(slot))
                s->PrepareFrame();
        depth.meshQueue.instancePool = vertexPool;
        {
            ContextMeshDrawPass meshPass;
            MeshDrawPass* outerPass = CurrentMeshDrawPass();
            SetCurrentMeshDrawPass(&meshPass);
            if (ownCasters)
                items->DrawShadow();
            FlushMeshQueue(depth.meshQueue);
            SetCurrentMeshDrawPass(outerPass);
        }
        for (int slot = kFirstShadowDepthSlot; slot <= kLastShadowDepthSlot; ++slot)
            if (Shader* s = GetShader(slot))
                s->Draw();
        for (int slot = kFirstShadowDepthSlot; slot <= kLastShadowDepthSlot; ++slot)
            if (Shader* s = GetShader(slot))
                s->Flush();
        context->SetRenderTargets(0, nullptr, nullptr);
        cascadesDrawn |= 1u << i;
    }
}
