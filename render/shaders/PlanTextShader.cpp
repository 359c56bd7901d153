#include "render/shaders/PlanTextShader.h"

#include "platform/draw/TextLayer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/TextUIItem.h"
#include "render/shaders/TextUIShader.h"

#include <algorithm>

int PlanTextShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* PlanTextShader::CreateItem() { return new PlanTextItem(); }

void PlanTextShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
}

void PlanTextShader::DrawItem(ShaderItem* it)
{
    const auto* item = static_cast<PlanTextItem*>(it);
    const RenderContext* context = RenderContext::Current();
    if (!item->textLayout || !context || !context->target)
        return;
    int32_t rect[4] = {std::max(item->pixelRect[0], 0), std::max(item->pixelRect[1], 0),
                       std::min(item->pixelRect[2], context->target->size[0]),
                       std::min(item->pixelRect[3], context->target->size[1])};
    if (rect[0] >= rect[2] || rect[1] >= rect[3])
        return;
    // A picture of the text's own rectangle, its transform moved to the rectangle's corner.
    TextLayer layer(rect[2] - rect[0], rect[3] - rect[1]);
    float transform[6];
    std::copy(item->transform, item->transform + 6, transform);
    transform[4] -= float(rect[0]);
    transform[5] -= float(rect[1]);
    layer.Draw(*item->textLayout, transform);
    const int32_t origin[2] = {rect[0], rect[1]};
    DrawTextLayerRect(layer, rect, origin);
    // The parent keeps its own rasterizer choice: ask it to bind again for the next item.
    g_D3DContext->SetRasterizerState(g_Device->rasterStates[4]);
}
