#pragma once

// Lays the blurred sun rays over the picture.
#include "render/shaders/ScreenPassShader.h"

class SunrayAddShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    // Called by the sun rays after their blur; it does not ask IsInPass.
    void Draw() override;
};
