#include "render/shaders/MeshShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshItem.h"

#include <cstring>

ShaderItem* MeshShader::CreateItem()
{
    return new MeshItem();
}

void MeshShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (context->target)
        context->target->BindGBuffer();
    gpu::Context* c = g_D3DContext;
    // Every mesh pixel marks the stencil: the lighting passes light it, the sky keeps off it.
    BindMeshPass(*this, 1);
    int cull = -1;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<MeshItem*>(it);
        if (!item->geom || !item->geom->vertexBuffer)
            continue;
        // Mode 0 none, 1 back, 2 front; a mirrored view turns faces over.
        int mode = item->cullMode;
        if (context->mirrored && mode != 0)
            mode = 3 - mode;
        if (mode != cull) {
            static const int kState[3] = {1, 0, 2};
            c->SetRasterizerState(g_Device->rasterStates[kState[mode]]);
            cull = mode;
        }
        DrawMeshGeometry(*this, *item, 80);
    }
}
