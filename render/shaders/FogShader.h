#pragma once

// Distance and height fog over the HDR light, before any other effect of the picture. Its
// values (start, falloff, amount, height, colour) come from the per-view constants.
#include "render/shaders/ScreenPassShader.h"

class FogShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    bool IsInPass() const override;
    void Draw() override;
};
