#include "render/TextureViews.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "render/Device.h"

#include <vector>

namespace {
void ViewFormats(gpu::Format f, gpu::Format* depthView, gpu::Format* colourView)
{
    *depthView = *colourView = f;
    switch (f) {
    case gpu::Format::R24G8_Typeless:
        *depthView = gpu::Format::D24_Unorm_S8_Uint;
        *colourView = gpu::Format::R24_Unorm_X8_Typeless;
        break;
    case gpu::Format::R32_Typeless:
        *depthView = gpu::Format::D32_Float;
        *colourView = gpu::Format::R32_Float;
        break;
    case gpu::Format::R16_Typeless:
        *depthView = gpu::Format::D16_Unorm;
        *colourView = gpu::Format::R16_Unorm;
        break;
    default: break;
    }
}
} // namespace

gpu::Result CreateTextureWithViews(gpu::Format format, uint32_t width, uint32_t height, gpu::Texture2D** outTexture,
                                   gpu::TextureView** outRtv, gpu::TextureView** outSrv, gpu::TextureView** outDsv,
                                   bool zeroFill, uint32_t bytesPerPixel, gpu::TextureView** outUav,
                                   uint32_t cpuAccessFlags, uint32_t miscFlags)
{
    gpu::TextureDesc desc;
    desc.width = width;
    desc.height = height;
    desc.format = format;
    desc.bindFlags = (outRtv ? gpu::kBindRenderTarget : 0) | (outSrv ? gpu::kBindShaderResource : 0) |
                     (outDsv ? gpu::kBindDepthStencil : 0) | (outUav ? gpu::kBindUnorderedAccess : 0);
    desc.cpuAccess = cpuAccessFlags;
    desc.usage = (cpuAccessFlags & (gpu::kCpuRead | gpu::kCpuWrite)) ? gpu::Usage::Staging : gpu::Usage::Default;
    desc.miscFlags = miscFlags;

    gpu::Texture2D* texture = nullptr;
    gpu::Result r;
    {
        std::vector<uint8_t> zeros;
        if (zeroFill)
            zeros.assign(size_t(width) * height * bytesPerPixel, 0);
        r = g_D3DDevice->CreateTexture2D(desc, zeroFill ? zeros.data() : nullptr, width * bytesPerPixel, &texture);
    }
    if (gpu::Failed(r))
        return r;
    gpu::Format depthFormat, colourFormat;
    ViewFormats(format, &depthFormat, &colourFormat);
    // A failed view returns at once without handing out the texture.
    auto fail = [&](gpu::Result result) {
        texture->Release();
        return result;
    };
    if (outSrv && gpu::Failed(r = g_D3DDevice->CreateShaderResourceView(texture, colourFormat, outSrv)))
        return fail(r);
    if (outRtv && gpu::Failed(r = g_D3DDevice->CreateRenderTargetView(texture, colourFormat, outRtv)))
        return fail(r);
    if (outDsv && gpu::Failed(r = g_D3DDevice->CreateDepthStencilView(texture, depthFormat, outDsv)))
        return fail(r);
    if (outUav) {
        r = g_D3DDevice->CreateUnorderedAccessView(texture, format, outUav);
        CheckDx(r, __FILE__, __LINE__);
    }
    if (outTexture)
        *outTexture = texture;
    else
        texture->Release(); // the views keep it alive
    return r;
}
