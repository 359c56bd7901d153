/*
 * Cuts one square cell out of the large icon strip, swaps its red and blue bytes and uploads it as
 * a texture for the 3D view. The steps run in sequence: check the index, copy the pixels, create
 * the GPU picture, create a view on it, wrap the view.
 */
#include "app/IconTexture.h"

#include "app/App.h"
#include "core/CheckDx.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/Texture.h"
#include "ui/UiIconStrips.h"

#include <vector>

Texture* CreateIconTexture(int index)
{
    const UiIconStrips& strips = IconStrips();
    const int size = strips.largeSize;
    // The size test stands before the division, so a zero size cannot divide. A strip 100 wide
    // with size 32 holds indexes 0 to 2.
    if (!g_D3DDevice || index < 0 || size <= 0 || strips.large.IsNull() ||
        strips.large.Height() < size || index >= strips.large.Width() / size)
        return nullptr;
    // Red first, as the texture format has it; the strip's alpha is its mask.
    std::vector<uint32_t> pixels(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t argb = strips.large.Pixel(index * size + x, y);
            // 0x80112233 becomes 0x80332211: alpha and green stay.
            pixels[size_t(y) * size_t(size) + size_t(x)] =
                (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
        }
    gpu::TextureDesc desc;
    desc.width = desc.height = uint32_t(size);
    desc.format = gpu::Format::R8G8B8A8_Unorm;
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* picture = nullptr;
    gpu::TextureView* view = nullptr;
    const gpu::Result made =
        g_D3DDevice->CreateTexture2D(desc, pixels.data(), uint32_t(size) * 4, &picture);
    CheckDx(made, __FILE__, __LINE__);
    if (made != gpu::kOk)
        return nullptr;
    const gpu::Result viewed = g_D3DDevice->CreateShaderResourceView(picture, desc.format, &view);
    CheckDx(viewed, __FILE__, __LINE__);
    Texture* texture =
        viewed == gpu::kOk ? App::CreateTextureFromView(view, kTexGenerated | kTexAsIs) : nullptr;
    // Reached even when the view failed, so the picture is still released.
    gpu::SafeRelease(view);
    gpu::SafeRelease(picture);
    return texture;
}
