#pragma once

// The falling snow: each flake a camera-facing quad drawn into the HDR light target, faded near
// the block's edges and with depth. Two vertex buffers take turns, so a frame never writes the
// one the previous frame may still be drawing from.
#include "render/shaders/SlotShader.h"

#include <memory>

class SnowflakeGeom;
namespace gpu {
class TextureView;
}

class SnowflakeShader final : public SlotShader<Shader>
{
public:
    explicit SnowflakeShader(const ShaderSlot& row);
    ~SnowflakeShader() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    bool IsInPass() const override;
    void Draw() override;

    // The geometry the next frame writes (0 or 1).
    int turn = 0;

private:
    std::unique_ptr<SnowflakeGeom> m_geoms[2];
    gpu::TextureView* m_flake = nullptr;
};
