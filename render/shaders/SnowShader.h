#pragma once

// Snow on everything open to the sky: painted into the G-buffer's colour and material A targets
// where the snow map shows nothing above the pixel, in patches.
#include "render/shaders/SlotShader.h"

#include <memory>

class SnowMap;
namespace gpu {
class TextureView;
}

class SnowShader final : public SlotShader<Shader>
{
public:
    explicit SnowShader(const ShaderSlot& row);
    ~SnowShader() override;
    bool IsInPass() const override;
    void PrepareFrame() override;
    void Draw() override;

private:
    gpu::TextureView* m_noise = nullptr;
    // The map the shader made when the program had none of its own.
    std::unique_ptr<SnowMap> m_ownMap;
};
