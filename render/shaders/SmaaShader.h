#pragma once

// Morphological anti-aliasing in three passes (edges, blend weights, blending), then the
// sharpen pass: the last thing drawn into a view picture that allows post-processing.
#include "render/shaders/ScreenPassShader.h"

#include <string>

class SmaaShader final : public ScreenPassShader
{
public:
    explicit SmaaShader(const ShaderSlot& row);
    ~SmaaShader() override;
    bool IsInPass() const override;
    void Load() override;
    void Draw() override;

    static constexpr uint32_t kStencilReference = 5;
    static const wchar_t kAreaPath[];
    static const wchar_t kSearchPath[];

    gpu::Shader* weightVertexProgram = nullptr; // "VS1"
    gpu::Shader* weightPixelProgram = nullptr;  // "PS1"
    gpu::Shader* blendVertexProgram = nullptr;  // "VS2"
    gpu::Shader* blendPixelProgram = nullptr;   // "PS2"
    gpu::DepthStencilState* weightDepthStencil = nullptr;
    gpu::TextureView* areaTexture = nullptr;
    gpu::TextureView* searchTexture = nullptr;
};
