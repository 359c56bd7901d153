#pragma once

// The sun pass of top-down renders (plan symbols from 3D models, the grass map): the G-buffer
// alone, no shadows, no image-based light; undrawn pixels keep the frame's background.
#include "render/shaders/ScreenPassShader.h"

class TDSunLightShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override;
    bool IsInPass() const override;
};
