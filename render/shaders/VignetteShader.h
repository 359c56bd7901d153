#pragma once

// Darkens the tone-mapped picture towards its edges by multiplying it.
#include "render/shaders/ScreenPassShader.h"

class VignetteShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    bool IsInPass() const override;
    void Draw() override;
};
