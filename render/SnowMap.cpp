/*
 * Keeps a depth map of the design seen from above around the camera, together with the falling
 * snow effect. Update is the entry point: it frees both when there is no snow, creates or drops
 * the effect by the snowfall, and calls Build when NeedsBuild finds the map stale. Build records
 * the centre that the next NeedsBuild measures from. The effect is held by handle and looked up
 * again through ResolveEffect at each use.
 */
#include "render/SnowMap.h"

#include "core/MathConst.h"
#include "objects/ObjectTable.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/shaders/SnowEffect.h"
#include "render/TextureViews.h"

#include <cmath>

namespace {
SnowMap* g_snowMap = nullptr;
} // namespace

SnowMap::SnowMap()
{
    // The projection only scales: a point 3072 inches from the centre lands on 1, and a depth of
    // 14400 lands on 1.
    projection = kIdentityMatrix;
    projection.m[0] = 1 / kHalfWidth;
    projection.m[5] = 1 / kHalfWidth;
    projection.m[10] = 1 / kDepth;
}

SnowMap::~SnowMap()
{
    Release();
    ReleaseEffect();
    if (g_snowMap == this)
        g_snowMap = nullptr;
}

SnowMap* SnowMap::Current() { return g_snowMap; }
void SnowMap::SetCurrent(SnowMap* map) { g_snowMap = map; }

void SnowMap::Release()
{
    gpu::SafeRelease(depthView);
    gpu::SafeRelease(resourceView);
    gpu::SafeRelease(texture);
}

float SnowMap::Snap(float v)
{
    // Adding 0.0f turns a negative zero into plain zero: -4 truncates to -0 and returns 0, while
    // -10 returns -6.
    return std::trunc(v / kSnap) * kSnap + 0.0f;
}

bool SnowMap::NeedsBuild(const Vec3& camera, int renderMode) const
{
    // A camera standing on the centre is no reason to keep a map that must be redrawn.
    if (rebuild || renderMode == 2 || renderMode == 3)
        return true;
    // Height is left out, so a camera moving straight up or down keeps the map.
    const float dx = camera.x - centre.x, dz = camera.z - centre.z;
    return std::sqrt(dx * dx + dz * dz) > kMoveToRebuild;
}

SnowEffect* SnowMap::ResolveEffect() const
{
    return static_cast<SnowEffect*>(ObjectTable::ResolveHandle(snowEffect, SnowEffect::kClassId));
}

void SnowMap::ReleaseEffect()
{
    TheRenderHost().ReleaseDesignEffect(ResolveEffect());
    snowEffect = {};
}

void SnowMap::Update(const RenderContext& context, int snowLevel, int snowfall)
{
    if (snowLevel <= 0) {
        Release();
        ReleaseEffect();
        return;
    }
    if (snowfall < 1) {
        ReleaseEffect();
    } else if (!ResolveEffect()) {
        // The handle no longer resolves, so it is cleared first; if creation fails it stays empty
        // and the next Update tries again.
        snowEffect = {};
        if (auto* effect = static_cast<SnowEffect*>(TheRenderHost().CreateDesignEffect(SnowEffect::kClassId))) {
            snowEffect = effect->Handle();
            if (effect->vertices.empty())
                effect->vertices.resize(size_t(SnowEffect::kFlakes) * 4);
            effect->InitFlakes();
        }
    }
    if (NeedsBuild(context.eye, context.lighting.mode)) {
        Build(context.eye);
        rebuild = false;
    }
}

void SnowMap::Build(const Vec3& camera)
{
    if (!g_Device)
        return;
    // Release clears whatever was made before the failure, so a later Build starts from nothing.
    if (!texture &&
        gpu::Failed(CreateTextureWithViews(gpu::Format::R32_Typeless, kSize, kSize, &texture, nullptr, &resourceView,
                                           &depthView)))
        Release();
    centre = {Snap(camera.x), kHeight, Snap(camera.z)};
    Mat4 view = kIdentityMatrix;
    view.m[12] = -centre.x;
    view.m[13] = -kHeight;
    view.m[14] = -centre.z;
    // The turn comes after the move to the centre, so it pivots there; ground at height 0 then
    // lies at depth 7200 / 14400 = 0.5.
    Mat4RotateX(view, -kPi / 2);
    worldToMap = view;
    Mat4Multiply(worldToMap, projection);
    if (depthView)
        g_Device->RenderSnowDepth(depthView, view, projection, 0, kDepth);
}
