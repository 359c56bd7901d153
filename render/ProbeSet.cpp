/*
 * Allocates the two cube textures of a probe, each with a full mip chain, and the views through
 * which their levels and faces are written or read. Nothing here draws into them. Construction
 * either gets both textures or leaves both null with mipCount at 0, so an empty set can be told by
 * its textures.
 */
#include "render/ProbeSet.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"

namespace {
// Halves the edge, rounding down, until it reaches 1: 512 takes nine halvings and so has 10
// levels, and an edge of 1 has one.
uint32_t FullChain(uint32_t edge)
{
    uint32_t levels = 1;
    while (edge > 1) {
        edge /= 2;
        ++levels;
    }
    return levels;
}
} // namespace

ProbeSet::ProbeSet(int32_t edge) : size(edge)
{
    if (!g_Device || !g_D3DDevice || g_Device->deviceClass != 2 || !g_Device->computeShaders || edge <= 0 ||
        edge > 4096)
        return;
    const gpu::Format format = gpu::Format::R11G11B10_Float;
    gpu::TextureDesc desc;
    desc.width = desc.height = uint32_t(edge);
    desc.mipLevels = FullChain(uint32_t(edge));
    desc.arraySize = 6;
    desc.format = format;
    desc.miscFlags = gpu::kMiscTextureCube;
    // Only the filtered cube is created with unordered access, which its per-level views below
    // need; the description drops that flag before the radiance cube is made.
    desc.bindFlags = gpu::kBindUnorderedAccess | gpu::kBindRenderTarget | gpu::kBindShaderResource;
    gpu::Result r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &filtered);
    CheckDx(r, __FILE__, __LINE__);
    if (gpu::Failed(r))
        return;
    desc.bindFlags = gpu::kBindRenderTarget | gpu::kBindShaderResource;
    r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &radiance);
    CheckDx(r, __FILE__, __LINE__);
    if (gpu::Failed(r)) {
        // The filtered cube has no source without the radiance cube, so a half-made set is not
        // kept.
        gpu::SafeRelease(filtered);
        return;
    }
    mipCount = int32_t(radiance->Desc().mipLevels);
    CheckDx(g_D3DDevice->CreateShaderResourceView(filtered, format, &filteredCube), __FILE__, __LINE__);
    CheckDx(g_D3DDevice->CreateShaderResourceView(radiance, format, &radianceCube), __FILE__, __LINE__);
    filteredMipUavs.assign(size_t(mipCount), nullptr);
    filteredTargets.assign(size_t(mipCount) * 6, nullptr);
    filteredResources.assign(size_t(mipCount) * 6, nullptr);
    for (uint32_t mip = 0; mip < uint32_t(mipCount); ++mip) {
        CheckDx(g_D3DDevice->CreateUnorderedAccessView(filtered, format, mip, &filteredMipUavs[mip]), __FILE__, __LINE__);
        for (uint32_t face = 0; face < 6; ++face) {
            const gpu::ViewRange one = {face, 1, mip, 1};
            // Views lie six to a level, so level 2, face 3 is at index 15.
            CheckDx(g_D3DDevice->CreateRenderTargetView(filtered, format, one, &filteredTargets[mip * 6 + face]),
                    __FILE__, __LINE__);
            CheckDx(g_D3DDevice->CreateShaderResourceView(filtered, format, one, &filteredResources[mip * 6 + face]),
                    __FILE__, __LINE__);
        }
    }
    for (uint32_t face = 0; face < 6; ++face) {
        const gpu::ViewRange top = {face, 1, 0, 1};
        CheckDx(g_D3DDevice->CreateRenderTargetView(radiance, format, top, &radianceTargets[face]), __FILE__, __LINE__);
        CheckDx(g_D3DDevice->CreateShaderResourceView(radiance, format, top, &radianceResources[face]), __FILE__,
                __LINE__);
    }
}

ProbeSet::~ProbeSet()
{
    Release();
}

void ProbeSet::Release()
{
    // Views are released before the textures they were made from. The destructor comes through
    // here too, even after an explicit call.
    for (std::vector<gpu::TextureView*>* list : {&filteredMipUavs, &filteredTargets, &filteredResources})
        for (gpu::TextureView*& v : *list)
            gpu::SafeRelease(v);
    for (int face = 0; face < 6; ++face) {
        gpu::SafeRelease(radianceTargets[face]);
        gpu::SafeRelease(radianceResources[face]);
    }
    gpu::SafeRelease(filteredCube);
    gpu::SafeRelease(radianceCube);
    gpu::SafeRelease(filtered);
    gpu::SafeRelease(radiance);
}
