/*
 * Sorts what an object with a view material shows in the plan into queues: meshes into the current
 * mesh pass, flat shapes into the shape or gradient shader, mirrors into the mask shader.
 * CustomView selects the plan material, at the opacity PlanTransp leaves; without it PlanTransp is
 * ignored. For custom fills, an opacity below 0.99 counts as blended and one below 0.00001 queues
 * nothing.
 */
#include "render/ViewMaterialDraw.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "render/BufferMgr.h"
#include "render/Device.h"
#include "render/MeshQueue.h"
#include "render/MirrorSurface.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/MirrorMaskShader.h"
#include "render/shaders/PlanGradientShader.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kPlanMeshSlot = 92;
constexpr int kPlanAlphaMeshUISlot = 97;
constexpr int kPlanGradientMeshSlot = 100;
constexpr int kMirrorMaskSlot = 139;
constexpr int kGradientKind = 1;
constexpr int kOpaquePass = 2;
constexpr int kBlendedPass = 1;
constexpr float kDegrees = 0.017453292f;

// Gives the opacity that is left, not the transparency: PlanTransp is a percentage, so 30 gives
// 0.7, and values outside 0 to 100 are clamped.
float Transparency(const ViewMaterial& material)
{
    return 1.0f - std::clamp(material.PlanTransp / 100.0f, 0.0f, 1.0f);
}

bool IsGradient(const Texture* texture)
{
    return texture && texture->kind == kGradientKind;
}

// The material's picture; a material without one draws plain white.
gpu::TextureView* ViewOf(const Texture* texture)
{
    if (texture && texture->view)
        return texture->view;
    return g_Device ? g_Device->neutralTextures[0] : nullptr;
}

// Packs the opacity into the top byte over full white: 0.5 rounds to 128 and gives 0x80FFFFFF. The
// cast to unsigned comes before the shift because 255 shifted by 24 does not fit a signed int.
uint32_t WhiteAt(float alpha)
{
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return 0x00FFFFFFu | uint32_t(std::lround(a * 255.0f)) << 24;
}

// Copies elements 0, 4, 8, 12 and 1, 5, 9, 13, the parts of the matrix that yield the first two
// coordinates of a transformed row vector.
void Columns(const Mat4& m, float column0[4], float column1[4])
{
    for (int k = 0; k < 4; ++k) {
        column0[k] = m[k * 4];
        column1[k] = m[k * 4 + 1];
    }
}

// Null without a device and when the slot's shader is of another type, so callers must test the
// result.
template <class T> T* ShaderOfSlot(int slot)
{
    return g_Device && g_D3DDevice ? dynamic_cast<T*>(g_Device->GetShader(slot)) : nullptr;
}
} // namespace

void QueueViewMaterialDraw(Object* owner, const ModelMesh* mesh, const ViewMaterial& viewMaterial, const Box3& bounds,
                           float sortKey, const ObjectMaterial* planMaterial, const Mat4* world)
{
    MeshDrawPass* pass = CurrentMeshDrawPass();
    if (!pass || !mesh)
        return;
    const bool custom = viewMaterial.CustomView;
    const ObjectMaterial& plan = planMaterial ? *planMaterial : viewMaterial.planMaterial;
    Texture* texture = custom ? plan.GetTexture() : nullptr;
    const bool gradient = custom && IsGradient(texture);
    const float t = custom ? Transparency(viewMaterial) : 1.0f;
    // Leaving before TakeItem means there is no pooled item to give back.
    if (t < 1e-5f)
        return;
    // A see-through fill is queued by the shader of its own slot: the item alone moving to the
    // alpha slot would leave it in the opaque shader's queue, drawn without blending.
    const bool blended = t < 0.99f;
    // A gradient keeps slot 100 at any opacity; a plain fill with PlanTransp 30 has t 0.7 and
    // moves from slot 92 to 97.
    int slot = gradient ? kPlanGradientMeshSlot : kPlanMeshSlot;
    if (blended && slot == kPlanMeshSlot)
        slot = kPlanAlphaMeshUISlot;
    MeshItem* item = pass->TakeItem(slot);
    if (!item)
        return;
    item->Fill(slot, owner, nullptr, nullptr, mesh, sortKey, world ? *world : kIdentityMatrix);
    if (custom) {
        MeshParms::Block& block = item->parameters.block;
        item->parameters.colourTexture.Reset(texture);
        Columns(plan.uvTransform, block.vectorA, block.vectorB);
        block.colour[0] = block.colour[1] = block.colour[2] = 1.0f;
        block.colour[3] = t;
        if (blended) {
            item->depthStencilChoice = kBlendedPass;
            item->blendChoice = 1;
        } else {
            // An opaque fill gives up the caller's sort key; a blended one keeps it.
            item->sortKey = PlanShader::kUnderlayKey;
        }
        // Must follow the uvTransform copy, which it overwrites: a gradient is stretched over the
        // object's bounds, turned by the plan angle, instead of using the material's own mapping.
        if (gradient) {
            Mat4 map;
            Mat4BoxToUnitSquare(map, bounds, plan.angle * kDegrees);
            Columns(map, block.vectorA, block.vectorB);
        }
        if (g_Device && g_Device->vertexPool) {
            BufferRef instance = g_Device->vertexPool->Append(&item->record, sizeof item->record);
            if (!instance.buffer) {
                // No room for the instance record: skip the draw rather than read another's.
                item->Reset();
                item->ReturnToPool();
                return;
            }
            // The item keeps the reference the pool handed out and releases it when recycled.
            item->SetInstanceBuffer(instance);
            item->instanceCount = 1;
        }
        item->instanceable = false;
    }
    QueueMeshItem(pass->Queue(), item);
}

void QueueViewMaterialShapeDraw(const PlanShapeRenderGeom* shape, const ViewMaterial& viewMaterial, const Box3& bounds,
                                float sortKey, int pass, float opacity)
{
    if (!shape)
        return;
    if (!viewMaterial.CustomView) {
        auto* shapes = ShaderOfSlot<PlanShapeShader>(PlanShapeShader::kSlot);
        if (!shapes)
            return;
        const ObjectMaterial& material = viewMaterial.material3D;
        shapes->AddShape(*shape, ViewOf(material.GetTexture()), WhiteAt(opacity), material.uvTransform,
                         pass == kOpaquePass ? PlanShader::kBackgroundKey : sortKey, pass);
        return;
    }
    // Both factors count: opacity 0.8 with PlanTransp 50 gives 0.4, so a shape asked for in the
    // opaque pass moves to the blended one and keeps its sort key.
    const float alpha = opacity * Transparency(viewMaterial);
    if (alpha < 0.99f) {
        if (alpha < 1e-5f)
            return;
        if (pass == kOpaquePass)
            pass = kBlendedPass;
    } else if (pass == kOpaquePass) {
        sortKey = PlanShader::kUnderlayKey;
    }
    const ObjectMaterial& plan = viewMaterial.planMaterial;
    const Texture* texture = plan.GetTexture();
    if (IsGradient(texture)) {
        auto* gradients = ShaderOfSlot<PlanGradientShader>(PlanGradientShader::kSlot);
        if (!gradients)
            return;
        Mat4 map;
        Mat4BoxToUnitSquare(map, bounds, plan.angle * kDegrees);
        float row0[4], row1[4];
        Columns(map, row0, row1);
        gradients->AddShape(*shape, ViewOf(texture), WhiteAt(alpha), row0, row1, sortKey, pass);
        return;
    }
    if (auto* shapes = ShaderOfSlot<PlanShapeShader>(PlanShapeShader::kSlot))
        shapes->AddShape(*shape, ViewOf(texture), WhiteAt(alpha), plan.uvTransform, sortKey, pass);
}

void QueueMirrorMasks(const std::vector<std::unique_ptr<MirrorSurface>>& mirrors, const Vec3& position,
                      const Box3& bounds)
{
    const RenderContext* context = RenderContext::Current();
    if (mirrors.empty() || !context)
        return;
    const bool movie = context->lighting.mode == 2 || context->lighting.mode == 3;
    // SaveScreenshot renders in mode 3, so mirrors in its pictures fade out between 720 and 960
    // from the eye instead of 192 and 288.
    const float nearDistance = movie ? 720.0f : 192.0f, farDistance = movie ? 960.0f : 288.0f;
    const Vec3 away = position - context->eye;
    const float d = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    const float dx = bounds.maxX - bounds.minX, dy = bounds.maxY - bounds.minY, dz = bounds.maxZ - bounds.minZ;
    // Half the box's diagonal, so d - r is the distance to the near side of a sphere around
    // position. With d 300 and r 60 at the shorter range, 240 remains and fade is (288 - 240) / 96
    // = 0.5.
    const float r = Box3IsEmpty(bounds) ? 0.0f : std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
    const float fade = std::min(std::max((farDistance - (d - r)) / (farDistance - nearDistance), 0.0f), 1.0f);
    // The negated test also leaves on a NaN, which fade <= 0 would let through.
    if (!(fade > 0.0f))
        return;
    auto* masks = ShaderOfSlot<MirrorMaskShader>(kMirrorMaskSlot);
    for (const std::unique_ptr<MirrorSurface>& mirror : mirrors) {
        if (!mirror)
            continue;
        // Stored even when there is no mask shader to queue with.
        mirror->fade = fade;
        if (masks)
            masks->QueueMask(*mirror);
    }
}
