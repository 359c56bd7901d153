#pragma once

// The sun and ambient light over the G-buffer into the light target, once per 3D frame.
#include "render/shaders/ScreenPassShader.h"

class SunLightShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Draw() override;
};
