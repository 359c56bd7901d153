/*
 * Numbers the queued pools by their place in the list and draws each one's number into the scratch
 * mask target. The pool pass calls it with its own queue before drawing the surfaces, and the
 * number also stays in the item's maskValue for later use. The list must hold nothing but
 * WaterPoolItem, since each entry is cast without a check.
 */
#include "render/shaders/WaterPoolMaskShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/ClearMaskShader.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolItem.h"
#include "render/shaders/WaterPoolShader.h"

#include <algorithm>

namespace {
constexpr int kClearMaskSlot = 136;
}

int WaterPoolMaskShader::GetInputLayout(gpu::InputElement* elements) const { return WaterPoolInputLayout(elements); }

void WaterPoolMaskShader::DrawMasks(ShaderItem* pools)
{
    lastMaskCount = 0;
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context ? context->target : nullptr;
    if (!t)
        return;
    if (auto* clear = static_cast<ClearMaskShader*>(g_Device->GetShader(kClearMaskSlot))) {
        const float greenAlpha[4] = {0, 1, 0, 1};
        clear->Clear(t->ldrScratch.target, greenAlpha);
    }
    gpu::Context* c = g_D3DContext;
    c->SetRenderTargets(1, &t->ldrScratch.target, t->depthStencil);
    BindWaterPass(*this, 1);
    uint32_t position = 0;
    for (ShaderItem* it = pools; it; it = it->next) {
        auto& pool = *static_cast<WaterPoolItem*>(it);
        // The place in this frame's queue, never a count that grows with every pool made: the
        // first pool must not read as "no pool", nor the later ones all as the last.
        position = std::min<uint32_t>(position + 1, 255);
        pool.maskValue = position;
        ++lastMaskCount;
        // A pool without geometry still uses up its number.
        if (!pool.geometry.Drawable())
            continue;
        // Scales the number to 0 to 1: the first pool gives 1/255, the 255th and later ones 1.0.
        const float parms[4] = {float(position) / 255.0f, 0, 0, 0};
        UploadConstants(parms, sizeof parms);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
        DrawWaterSurface(pool.geometry, 20);
    }
    // The pool pass reads ldrScratch as a texture next, so it must no longer be bound as a target.
    c->SetRenderTargets(0, nullptr, nullptr);
}
