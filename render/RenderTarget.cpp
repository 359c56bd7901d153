/*
 * Creates, binds and frees the set of textures that one view renders through. Create derives the
 * sizes first, because the textures and the bloom chain are made from them; BindGBuffer then needs
 * the views that Create filled in. Release frees them all and also runs from the destructor, while
 * the output view stays with its owner.
 */
#include "render/RenderTarget.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderHost.h"
#include "render/TextureViews.h"

#include <algorithm>

namespace {
// The caller passes its own line, so that a failed check points at the target that could not be
// made and not at this helper.
void Make(TargetTexture& t, gpu::Format format, int32_t width, int32_t height, int line)
{
    CheckDx(CreateTextureWithViews(format, uint32_t(width), uint32_t(height), &t.texture, &t.target, &t.resource,
                                   nullptr),
            __FILE__, line);
}
void Free(TargetTexture& t)
{
    gpu::SafeRelease(t.target);
    gpu::SafeRelease(t.resource);
    gpu::SafeRelease(t.texture);
}
} // namespace

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Create(const int32_t requested[2], gpu::TextureView* output, bool srgbOutput)
{
    using gpu::Format;
    outputView = output;
    // The minimum of 2 keeps each half size at 1 or more and the aspect's divisor above zero, even
    // for a minimised 0 x 0 view.
    size[0] = std::max(2, requested[0]);
    size[1] = std::max(2, requested[1]);
    halfSize[0] = size[0] >> 1;
    halfSize[1] = size[1] >> 1;
    aspect = float(size[0]) / float(size[1]);
    id = TheRenderHost().NextId();
    const int w = size[0], h = size[1], hw = halfSize[0], hh = halfSize[1];
    const Format ldr = srgbOutput ? Format::R8G8B8A8_Unorm_Srgb : Format::R8G8B8A8_Unorm;

    // The typeless format lets one texture carry both a depth-stencil view and a shader-resource
    // view.
    CheckDx(CreateTextureWithViews(Format::R24G8_Typeless, w, h, &depthTexture, nullptr, &depthResource, &depthStencil),
            __FILE__, __LINE__);
    Make(linearDepth, Format::R32_Float, w, h, __LINE__);
    Make(colour, Format::R8G8B8A8_Unorm_Srgb, w, h, __LINE__);
    Make(normals, Format::R10G10B10A2_Unorm, w, h, __LINE__);
    Make(gbufferA, Format::R8G8B8A8_Unorm, w, h, __LINE__);
    Make(gbufferB, Format::R8G8B8A8_Unorm, w, h, __LINE__);
    Make(hdr, Format::R16G16B16A16_Float, w, h, __LINE__);
    Make(hdr2, Format::R16G16B16A16_Float, w, h, __LINE__);
    Make(hdrHalf, Format::R16G16B16A16_Float, hw, hh, __LINE__);
    Make(ldrA, ldr, w, h, __LINE__);
    Make(ldrB, ldr, w, h, __LINE__);
    Make(ldrHalfA, Format::R8G8B8A8_Unorm_Srgb, hw, hh, __LINE__);
    Make(ldrHalfB, Format::R8G8B8A8_Unorm_Srgb, hw, hh, __LINE__);
    Make(ldrScratch, Format::R8G8B8A8_Unorm, w, h, __LINE__);
    Make(ldrFull, Format::R8G8B8A8_Unorm_Srgb, w, h, __LINE__);

    // Each level halves a dimension while it is above 3, else it becomes 1.
    int32_t bw = hw, bh = hh;
    // Level 0 has the half size. For a 1920 x 1080 view the levels are 960 x 540, 480 x 270, 240 x
    // 135, 120 x 67 and 60 x 33.
    for (int i = 0; i < kBloomLevels; ++i) {
        if (i > 0) {
            bw = bw > 3 ? bw / 2 : 1;
            bh = bh > 3 ? bh / 2 : 1;
        }
        bloomSizes[i][0] = bw;
        bloomSizes[i][1] = bh;
        // No texture pointer is kept for a bloom level; its two views are all that Release has to
        // free.
        CheckDx(CreateTextureWithViews(Format::R16G16B16A16_Float, uint32_t(bw), uint32_t(bh), nullptr, &bloomViews[i],
                                       &bloomResources[i], nullptr),
                __FILE__, __LINE__);
    }
}

void RenderTarget::Release()
{
    gpu::SafeRelease(depthStencil);
    gpu::SafeRelease(depthResource);
    gpu::SafeRelease(depthTexture);
    for (TargetTexture* t : {&linearDepth, &colour, &normals, &gbufferA, &gbufferB, &hdr, &hdr2, &hdrHalf, &ldrFull,
                             &ldrScratch, &ldrA, &ldrB, &ldrHalfA, &ldrHalfB})
        Free(*t);
    for (int i = 0; i < kBloomLevels; ++i) {
        gpu::SafeRelease(bloomViews[i]);
        gpu::SafeRelease(bloomResources[i]);
    }
}

void RenderTarget::BindGBuffer()
{
    // The array order is the slot order, 0 to 4, so pixel shaders that fill the G-buffer must
    // write their outputs in the same order.
    gpu::TextureView* targets[5] = {linearDepth.target, colour.target, normals.target, gbufferA.target,
                                    gbufferB.target};
    g_D3DContext->SetRenderTargets(5, targets, depthStencil);
}
