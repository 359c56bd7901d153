#include "render/shaders/MeshDepthShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshItem.h"

#include <cstring>

ShaderItem* MeshDepthShader::CreateItem()
{
    return new MeshItem();
}

void MeshDepthShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPass(*this, 1);
    int cull = -1;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<MeshItem*>(it);
        if (!item->geom || !item->geom->vertexBuffer)
            continue;
        if (item->cullMode != cull) {
            cull = item->cullMode;
            c->SetRasterizerState(g_Device->GetDepthRasterState(cull));
        }
        DrawMeshGeometry(*this, *item, 96);
    }
    gpu::TextureView* none[8] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
}
