/*
 * Draws the queued plant meshes into depth renders through the routines shared with the plant
 * shader: the same variant loading, vertex layout and queue walk. Draw has the shader in slot 23
 * refresh and bind its wind block before the queue is walked, so that shadows sway with the plants
 * that cast them.
 */
#include "render/shaders/HDPlantDepthShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Texture.h"
#include "render/shaders/HDPlantItem.h"
#include "render/shaders/HDPlantShader.h"

namespace {
constexpr int kPlantSlot = 23;
}

HDPlantDepthShader::~HDPlantDepthShader()
{
    // Entry 0 only copies the shader's own program pointers, with no reference taken for it, so
    // the loop starts at 1.
    for (int v = 1; v < 4; ++v) {
        gpu::SafeRelease(variantVertex[v]);
        gpu::SafeRelease(variantPixel[v]);
    }
}

void HDPlantDepthShader::Load() { LoadHDPlantVariants(*this, variantVertex, variantPixel); }

int HDPlantDepthShader::GetInputLayout(gpu::InputElement* elements) const { return HDPlantInputLayout(elements); }

ShaderItem* HDPlantDepthShader::CreateItem() { return new HDPlantItem(); }

void HDPlantDepthShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void HDPlantDepthShader::Draw()
{
    drawCalls = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    current.Reset();
    if (auto* plants = static_cast<HDPlantShader*>(g_Device->GetShader(kPlantSlot)))
        plants->UpdateWind();
    // The depth draw asks for one picture per mesh, so the dither picture goes to pixel slot 1,
    // not to slot 3 as in the G-buffer draw.
    gpu::TextureView* dither = nullptr;
    if (Texture* t = DefaultTextures::Get(DefaultTextures::kDither))
        dither = t->view;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 1, 1, &dither);
    drawCalls = DrawHDPlantItems(*this, current, variantVertex, variantPixel, true);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 4, none);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
}
