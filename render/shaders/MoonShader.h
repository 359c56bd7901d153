#pragma once

// The moon at night: a camera-facing picture of the design's moon phase where the night light
// stands, over the sky only (stencil 0).
#include "render/shaders/ScreenPassShader.h"


class MoonShader final : public ScreenPassShader
{
public:
    explicit MoonShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    void Draw() override;
    bool IsInPass() const override;
};
