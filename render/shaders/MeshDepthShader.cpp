/*
 * Draws queued mesh items into a depth map, sharing the per-item work of DrawMeshInstances. Draw
 * sets the state common to the pass, then walks the queue and changes the rasterizer state only
 * when the cull mode changes. The member current remembers what is uploaded and bound, so it is
 * reset before each walk.
 */
#include "render/shaders/MeshDepthShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Texture.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshItem.h"

ShaderItem* MeshDepthShader::CreateItem() { return new MeshItem(); }

int MeshDepthShader::GetInputLayout(gpu::InputElement* elements) const { return MeshInstanceInputLayout(elements); }

void MeshDepthShader::PrepareFrame()
{
    SlotShader::PrepareFrame();
    drawCalls = instancesDrawn = 0;
}

void MeshDepthShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void MeshDepthShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 1);
    // The render's depth-bias state; the items' cull modes choose among its three.
    int cull = -1;
    gpu::SamplerState* sampler = Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    current.Reset();
    Texture* dither = DefaultTextures::Get(DefaultTextures::kDither);
    gpu::TextureView* ditherView = dither ? dither->view : nullptr;
    // The items bind just resource 0, so the dither picture set here at 1 stays in place for the
    // whole queue.
    c->SetShaderResources(gpu::ShaderStage::Pixel, 1, 1, &ditherView);
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<MeshItem*>(it);
        // Starting from -1, which no filled item uses (they hold 0 to 2), makes the first item set
        // its state.
        if (item->cullMode != cull) {
            cull = item->cullMode;
            c->SetRasterizerState(g_Device->GetDepthRasterState(cull));
        }
        DrawItem(*item);
    }
    // Leaves no picture bound for reading that a later pass may want to render into.
    gpu::TextureView* none[8] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
}

void MeshDepthShader::DrawItem(MeshItem& item)
{
    // Items that have nothing to draw return false and are left out of both counters.
    if (!DrawMeshInstances(*this, current, item, 1))
        return;
    ++drawCalls;
    instancesDrawn += item.instanceCount;
}
