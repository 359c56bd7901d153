#pragma once

// The transparent list of a perspective render: one list, sorted by a depth key (largest
// first), drawn straight into the HDR light target after the deferred lighting. Children queue
// their items here; the list switches child programs, blending, depth and culling only where
// they change from one item to the next.
#include "render/shaders/ParentShader.h"
#include "render/shaders/SlotShader.h"

class AlphaShader final : public SlotShader<ParentShader>
{
public:
    static constexpr int kDepthStates = 3, kBlendStates = 7;
    // Appended at the tail, never sorted in: the renderer's automatic key.
    static constexpr float kTailKey = 9999998.0f;

    explicit AlphaShader(const ShaderSlot& row);
    ~AlphaShader() override;
    void QueueItem(ShaderItem* item) override;
    void Load() override;
    void Draw() override;

    gpu::DepthStencilState* depthStates[kDepthStates] = {};
    gpu::BlendState* blendStates[kBlendStates] = {}; // 6 stays null: the pipeline default

private:
    gpu::TextureView* m_brdf = nullptr;
    gpu::TextureView* m_irradiance = nullptr;
    bool m_triedPictures = false;
};
