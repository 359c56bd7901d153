#include "render/GI.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"

GI::~GI()
{
    for (TargetTexture* t : {&accumTarget, &resultTarget}) {
        gpu::SafeRelease(t->target);
        gpu::SafeRelease(t->resource);
        gpu::SafeRelease(t->texture);
    }
}

void GI::Reset()
{
    if (samplesDone != 0) {
        const float clear[4] = {0, 0, 0, 0};
        if (g_D3DContext)
            for (TargetTexture* t : {&accumTarget, &resultTarget})
                if (t->target)
                    g_D3DContext->ClearRenderTarget(t->target, clear);
        samplesDone = 0;
    }
    if (const RenderContext* context = RenderContext::Current())
        viewSnapshot = context->view;
    progressWeight = 0;
    frameStamp = 0;
    resetTime = TheRenderHost().ProgramTime();
}
