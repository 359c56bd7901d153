/*
 * Queues spot emitters as items and draws each one's light volume through the pyramid mesh.
 * ChooseSlot picks the shader slot for an emitter, QueueLight copies the emitter's constants into
 * a pooled item, and Draw walks the queue. A shadow map is needed for the shadowed path, so both
 * queueing and drawing check for it and fall back to an unshadowed draw. For some emitters Draw
 * renders that map itself, just before the volume that reads it.
 */
#include "render/shaders/SpotLightGeomShader.h"

#include "core/Box3.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/LightEmitter.h"
#include "render/RenderContext.h"
#include "render/shaders/SpotLightItem.h"

#include <cmath>
#include <cwchar>

namespace {
constexpr int kSpotLightGeomSpotG = 32, kSpotLightGeomSpotGS = 33, kSpotLightGeomSpotQ = 34, kSpotLightGeomSpotQS = 35, kSpotLightGeomPointG = 38, kSpotLightGeomPointQ = 39;
constexpr uint32_t kSpotLightGeomSunShadowFeature = 0x100;
} // namespace

SpotLightGeomShader::SpotLightGeomShader(const ShaderSlot& row, bool quad) : LocalLightShader(row, quad)
{
    // Slots 33 and 35 are shadowed, 32 and 34 are not.
    shadowed = row.slot == kSpotLightGeomSpotGS || row.slot == kSpotLightGeomSpotQS;
}

ShaderItem* SpotLightGeomShader::CreateItem() { return new SpotLightItem(); }

void SpotLightGeomShader::QueueLight(const LightEmitter* emitter, bool shadowedItem)
{
    if (!emitter)
        return;
    const bool withMap = emitter->ShadowTarget && emitter->ShadowTarget->depthView && emitter->ShadowTarget->size > 0;
    // A shadowed variant reads a map at t5: an emitter without one draws unshadowed instead.
    if ((shadowed || shadowedItem) && !withMap) {
        const int plain = m_quad ? kSpotLightGeomSpotQ : kSpotLightGeomSpotG;
        // Hands the emitter to the unshadowed shader of the same shape: 35 passes it to 34, 33 to
        // 32. The call passes false, so the plain shader queues it without coming back here. If
        // that slot has no shader, the emitter is dropped.
        if (GetIndex() != plain) {
            if (auto* other = static_cast<SpotLightGeomShader*>(g_Device ? g_Device->GetShader(plain) : nullptr))
                other->QueueLight(emitter, false);
            return;
        }
        // This already is the plain shader, so the item is queued here with its shadow request
        // withdrawn.
        shadowedItem = false;
    }
    auto* item = static_cast<SpotLightItem*>(TakeItem());
    if (!item)
        return;
    item->Renew(0, 0, 0);
    item->emitter = emitter;
    item->shadowed = shadowedItem && withMap;
    item->parms.Fill(*emitter);
    Shader::QueueItem(item);
}

bool SpotLightGeomShader::InFrontOfNearPlane(const Box3& b, const RenderContext& context)
{
    // An empty box counts as not in front, which makes ChooseSlot take a Q variant.
    if (Box3IsEmpty(b))
        return false;
    // Bits 0, 1 and 2 of the corner number select the maximum in x, y and z: corner 5 (binary 101)
    // is maxX, minY, maxZ.
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 p = {corner & 1 ? b.maxX : b.minX, corner & 2 ? b.maxY : b.minY, corner & 4 ? b.maxZ : b.minZ};
        Mat4TransformPoints(context.view, &p, 1);
        // One corner at or behind the plane is enough to fail. The negated comparison also fails a
        // depth that is not a number.
        if (!(p.z > context.nearPlane))
            return false;
    }
    return true;
}

int SpotLightGeomShader::ChooseSlot(const LightEmitter& e, bool useIes, bool castShadows, const RenderContext& context,
                                    int& shadowCount)
{
    const bool geometry = InFrontOfNearPlane(e.VolumeBounds, context);
    const Vec3 d = {context.eye.x - e.Position.x, context.eye.y - e.Position.y, context.eye.z - e.Position.z};
    bool shadow = castShadows && (context.lighting.featureFlags & kSpotLightGeomSunShadowFeature) &&
                  std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= LightFadeEnd(e.Range) &&
                  shadowCount < kMaxShadowedEmitters;
    // Counted before the profile and shadow-target checks below, so profile lights and emitters
    // without a target use up the allowance as well.
    if (shadow)
        ++shadowCount;
    // Profile lights have no separate shadowed slot, so the shadow decision does not affect their
    // choice.
    if (useIes)
        return geometry ? kSpotLightGeomPointG : kSpotLightGeomPointQ;
    if (shadow && !e.ShadowTarget)
        shadow = false;
    return geometry ? (shadow ? kSpotLightGeomSpotGS : kSpotLightGeomSpotG) : (shadow ? kSpotLightGeomSpotQS : kSpotLightGeomSpotQ);
}

void SpotLightGeomShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    const RenderGeom* pyramid = g_Device->pyramid;
    gpu::Context* c = g_D3DContext;
    bool bound = false;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<SpotLightItem*>(it);
        const LightEmitter* e = item->emitter;
        // The quad variant goes by the shader's own flag, the pyramid variant by the flag of each
        // item. The target is tested again because the item refers to the live emitter and not to
        // a copy.
        const bool itemShadow = (m_quad ? shadowed : item->shadowed) && e && e->ShadowTarget &&
                                e->ShadowTarget->depthView;
        if (itemShadow) {
            if (e->Kind == 1 && !e->Profile.Get()) {
                // Direct3D does not allow a texture to be depth target and shader input at once,
                // so the pass is unbound before the map is rendered. Activating the context
                // afterwards returns drawing to the picture being lit.
                UnbindPass(6);
                g_Device->RenderLightShadow(e->ShadowTarget->depthView, e->View, e->Projection, e->ShadowTarget->size,
                                            e->BeamAngle, e->Range, 1.0f);
                RenderContext::Activate(context);
            }
            // Bound anew for each shadowed item, because rendering a map replaces pipeline state.
            // Unshadowed items bind only when nothing has been bound yet in this Draw.
            BindPass(pyramid);
            gpu::TextureView* map = e->ShadowTarget->resourceView;
            c->SetShaderResources(gpu::ShaderStage::Pixel, 5, 1, &map);
            bound = true;
        } else if (!bound) {
            BindPass(pyramid);
            bound = true;
        }
        // All items share one constant buffer, so each upload has to come directly before its own
        // draw.
        UploadConstants(&item->parms, sizeof item->parms);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
        DrawVolume(pyramid);
    }
    UnbindPass(6);
}
