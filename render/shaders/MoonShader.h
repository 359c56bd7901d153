#pragma once

// The moon at night: a camera-facing picture of the design's moon phase where the night light
// stands, over the sky only (stencil 0).
#include "render/shaders/ScreenPassShader.h"

#include <cstdint>

class MoonShader final : public ScreenPassShader
{
public:
    explicit MoonShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    ~MoonShader() override;
    void Draw() override;
    bool IsInPass() const override;

    // The picture of a moon style, loaded when the style changes; null for no moon.
    gpu::TextureView* GetMoonTexture(int32_t moonStyle);

private:
    gpu::TextureView* m_moon = nullptr;
    int32_t m_moonStyle = -1;
};
