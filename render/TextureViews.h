#pragma once

// The one way the renderer makes 2D textures together with the views it needs.
#include "platform/gpu/GpuTypes.h"

#include <cstdint>

namespace gpu {
class Texture2D;
class TextureView;
} // namespace gpu

// Every out pointer may be null; a view is made exactly when its pointer is given. Bind flags
// follow the views asked for; CPU access makes a staging texture. With zeroFill the texture
// starts from zero bytes. Typeless depth formats get depth views of their depth format and
// shader-resource (and render-target) views of their colour reading.
gpu::Result CreateTextureWithViews(gpu::Format format, uint32_t width, uint32_t height, gpu::Texture2D** outTexture,
                                   gpu::TextureView** outRenderTargetView,
                                   gpu::TextureView** outShaderResourceView,
                                   gpu::TextureView** outDepthStencilView, bool zeroFill = false,
                                   uint32_t bytesPerPixel = 0, gpu::TextureView** outUnorderedAccessView = nullptr,
                                   uint32_t cpuAccessFlags = 0, uint32_t miscFlags = 0);
