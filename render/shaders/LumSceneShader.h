#pragma once

// Exposure metering: the scene's luminance into a 1024 x 1024 picture, then two compute
// reductions to one texel (32 x 32 blocks, then the blocks) that the adaptation reads.
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

struct LumSceneParms
{
    float halfSize[2];  // half the context's width and height
    float centreScale;  // 1 / (max(half width, half height) x 0.5)
    float unused;

    void Fill(const int32_t contextSize[2]);
};
static_assert(sizeof(LumSceneParms) == 16);

constexpr uint32_t kLumSceneSize = 1024;
constexpr uint32_t kLumBlockSize = 32;

class LumSceneShader final : public ScreenPassShader
{
public:
    explicit LumSceneShader(const ShaderSlot& row);
    ~LumSceneShader() override;
    void Draw() override;
    void Load() override;

    // The measured luminance (1 x 1, one channel); null on a device without compute programs,
    // where nothing is measured.
    gpu::TextureView* AverageView() const { return computeProgram ? m_averageResource : nullptr; }
    // The 32 x 32 block results: mean log luminance and maximum luminance of each block.
    gpu::Texture2D* BlockTexture() const { return m_block; }
    gpu::Texture2D* AverageTexture() const { return m_average; }

    LumSceneParms parms = {};

private:
    gpu::Texture2D* m_scene = nullptr;
    gpu::TextureView* m_sceneTarget = nullptr;
    gpu::TextureView* m_sceneResource = nullptr;
    gpu::Texture2D* m_block = nullptr;
    gpu::TextureView* m_blockResource = nullptr;
    gpu::TextureView* m_blockUnordered = nullptr;
    gpu::Texture2D* m_average = nullptr;
    gpu::TextureView* m_averageResource = nullptr;
    gpu::TextureView* m_averageUnordered = nullptr;
};
