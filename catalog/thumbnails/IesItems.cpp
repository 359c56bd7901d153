#include "catalog/thumbnails/IesItems.h"

#include "render/Device.h"
#include "render/Frustum.h"
#include "render/LightEmitter.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "render/shaders/PointLightShader.h"

namespace {
// A profile light is drawn as a point light: its volume's geometry when the volume lies beyond
// the near plane, else the screen quad.
constexpr int kIesPointSlotGeometry = 38, kIesPointSlotQuad = 39;
} // namespace

void IesItems::Draw()
{
    if (stage)
        stage->Draw(nullptr);
    const RenderContext* context = RenderContext::Current();
    if (!light || !context || !g_Device)
        return;
    const int slot = Frustum::BoxInsidePlane4(context->frustum, light->VolumeBounds) ? kIesPointSlotGeometry
                                                                                      : kIesPointSlotQuad;
    Shader* shader = g_Device->GetShader(slot);
    if (!shader || RenderContext::MapShaderSlot(slot) != slot || !shader->IsInPass())
        return;
    if (auto* point = dynamic_cast<PointLightShader*>(shader))
        point->QueueLight(light);
}

void IesItems::DrawShadow()
{
    if (stage)
        stage->DrawShadow(nullptr);
}

Box3 IesItems::GetBounds() { return stage ? stage->GetBounds() : kEmptyBox3; }
