#include "render/shaders/TileGIRegionShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "render/Device.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"

void TileGIRegionShader::Load()
{
    TileRegionShader::Load();
    if (!g_D3DDevice)
        return;
    // The lists are written through unordered access: the region's equal-depth test and its
    // blending would only drop fragments, so both of its cases draw with no depth and no writes.
    const gpu::DepthStencilDesc off{false, false, gpu::Comparison::Always, false};
    gpu::BlendDesc none;
    none.writeMask = 0;
    for (gpu::DepthStencilState** state : {&m_overlayDepth, &m_opaqueDepth}) {
        gpu::SafeRelease(*state);
        CheckDx(g_D3DDevice->CreateDepthStencilState(off, state), __FILE__, __LINE__);
    }
    for (gpu::BlendState** state : {&m_overlayBlend, &m_opaqueBlend}) {
        gpu::SafeRelease(*state);
        CheckDx(g_D3DDevice->CreateBlendState(none, state), __FILE__, __LINE__);
    }
}
