/*
 * Draws a marker quad in the direction of the sun and counts its visible pixels with an occlusion
 * query. AddQuery queues the request; Draw takes the head of the queue, has ParmsFor place the
 * marker in view space and draws it with depth bound but no colour target.
 */
#include "render/shaders/SunQueryShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <cmath>

namespace {
constexpr int kTowardsSun = 432; // per-view constants: unit vector towards the light
} // namespace

bool SunQueryShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->purpose & purposeMask);
}

void SunQueryShader::AddQuery(gpu::Query* query, float distance, float size)
{
    // If no item can be had, the request is dropped and its query is not begun.
    auto* item = static_cast<SunQueryItem*>(TakeItem());
    if (!item)
        return;
    item->query = query;
    item->distance = distance;
    item->size = size;
    QueueItem(item);
}

SunQueryParms SunQueryShader::ParmsFor(const RenderContext& context, float distance, float size)
{
    const float world[3] = {context.ConstantAt(kTowardsSun), context.ConstantAt(kTowardsSun + 4),
                            context.ConstantAt(kTowardsSun + 8)};
    // Directions turn by the upper 3 x 3 of the view matrix alone.
    float d[3];
    // This is a row vector times the matrix: the world direction (0, 0, 1) picks m[8], m[9] and
    // m[10].
    for (int k = 0; k < 3; ++k)
        d[k] = world[0] * context.view.m[k] + world[1] * context.view.m[4 + k] + world[2] * context.view.m[8 + k];
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    SunQueryParms parms = {};
    // With d = (0, 3, 4) and a distance of 10 the position is (0, 6, 8). A zero vector gives the
    // origin instead of a division by zero.
    for (int k = 0; k < 3; ++k)
        parms.position[k] = length > 0 ? d[k] / length * distance : 0.0f;
    parms.size = size;
    return parms;
}

void SunQueryShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (queued.Empty() || !context || !context->target)
        return;
    const auto* item = static_cast<const SunQueryItem*>(queued.head);
    CheckReload();
    const SunQueryParms parms = ParmsFor(*context, item->distance, item->size);
    Bind(true, -1);
    UploadConstants(&parms, sizeof parms);
    gpu::Context* c = g_D3DContext;
    c->SetRenderTargets(0, nullptr, context->target->depthStencil);
    if (item->query)
        c->Begin(item->query);
    c->Draw(4, 0);
    if (item->query)
        c->End(item->query);
    UnbindTargets();
}
