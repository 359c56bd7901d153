/*
 * Paints each run of consecutive texts into one shared layer and lays that layer over the plan
 * once. The first DrawItem of a run measures the rectangle around its texts, every call paints its
 * own text, and the call for the run's last item puts the rectangle on the target and closes the
 * run. The open run is kept in m_runLast and m_runRect between calls, so items must be drawn in
 * list order.
 */
#include "render/shaders/PlanTextShader.h"

#include "platform/draw/TextLayer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/TextUIItem.h"
#include "render/shaders/TextUIShader.h"

#include <algorithm>
#include <climits>
#include <cstdint>

int PlanTextShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* PlanTextShader::CreateItem() { return new PlanTextItem(); }

PlanTextShader::PlanTextShader(const ShaderSlot& row) : SlotShader(row) { ForgetRun(); }

PlanTextShader::~PlanTextShader() = default;

void PlanTextShader::ForgetRun()
{
    m_runLast = nullptr;
    // The limits start inside out so that the first text sets all four sides: a text at 10, 20,
    // 110, 40 gives minima 10 and 20 and maxima 110 and 40. Untouched, they count as an empty
    // rectangle.
    m_runRect[0] = m_runRect[1] = INT32_MAX;
    m_runRect[2] = m_runRect[3] = -INT32_MAX;
}

void PlanTextShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    ForgetRun();
}

void PlanTextShader::DrawItem(ShaderItem* it)
{
    const auto* item = static_cast<PlanTextItem*>(it);
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    if (!m_runLast) {
        // The run: this text and the texts right after it in the parent's list.
        const ShaderItem* last = it;
        // The cast relies on items with the same childIndex being texts; the first item with
        // another index ends the run.
        for (const ShaderItem* next = it; next && next->childIndex == it->childIndex; next = next->next) {
            const auto* text = static_cast<const PlanTextItem*>(next);
            m_runRect[0] = std::min(m_runRect[0], text->pixelRect[0]);
            m_runRect[1] = std::min(m_runRect[1], text->pixelRect[1]);
            m_runRect[2] = std::max(m_runRect[2], text->pixelRect[2]);
            m_runRect[3] = std::max(m_runRect[3], text->pixelRect[3]);
            last = next;
        }
        m_runLast = last;
        if (PrepareTextLayer(m_layer, m_runRect, TextLayerSpaceOf(*context)))
            m_layer->Clear(m_runRect[0], m_runRect[1], m_runRect[2], m_runRect[3]);
    }
    if (item->textLayout)
        m_layer->Draw(*item->textLayout, item->transform);
    // An item without a layout paints nothing but still counts here, so a run that ends in one is
    // closed all the same.
    if (it != m_runLast)
        return;
    if (m_runRect[0] < m_runRect[2] && m_runRect[1] < m_runRect[3]) {
        const int32_t origin[2] = {0, 0};
        DrawTextLayerRect(*m_layer, m_runRect, origin, context->screenScale);
        // The parent chose the scissor twin of the two-sided state for texts: keep it bound.
        g_D3DContext->SetRasterizerState(g_Device->rasterStates[4]);
    }
    ForgetRun();
}
