#pragma once

// The screen-sized targets of one view: depth, G-buffer, HDR light targets, 8-bit outputs and
// a chain of five down-sampled bloom targets.
#include <cstdint>

namespace gpu {
class Texture2D;
class TextureView;
} // namespace gpu

constexpr int kBloomLevels = 5;

struct TargetTexture
{
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* target = nullptr;   // render-target view
    gpu::TextureView* resource = nullptr; // shader-resource view
};

class RenderTarget
{
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Create(const int32_t size[2], gpu::TextureView* outputView, bool srgbOutput);
    void Release();
    void BindGBuffer();
    // The overlay's 2D drawing surface; null: this system draws overlays with shaders.
    void* GetOverlayTarget() { return nullptr; }

    int32_t size[2] = {0, 0};
    float aspect = 1;
    int32_t halfSize[2] = {0, 0};
    int32_t id = 0;
    gpu::TextureView* outputView = nullptr; // not owned
    // The output's size when it differs from the set's: the finished picture is stretched over
    // it (a moving camera's frame drawn at a smaller size for the window). 0 x 0: the set's size.
    int32_t outputSize[2] = {0, 0};
    gpu::Texture2D* depthTexture = nullptr;
    gpu::TextureView* depthStencil = nullptr;      // depth-stencil view
    gpu::TextureView* depthResource = nullptr;     // its shader-resource view
    TargetTexture linearDepth, colour, normals, gbufferA, gbufferB, hdr, hdr2, hdrHalf, ldrFull, ldrScratch, ldrA,
        ldrB, ldrHalfA, ldrHalfB;
    gpu::TextureView* bloomViews[kBloomLevels] = {};
    gpu::TextureView* bloomResources[kBloomLevels] = {};
    int32_t bloomSizes[kBloomLevels][2] = {};
};
