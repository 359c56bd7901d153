#pragma once

// Rescales the finished light of the current context by its brightest pixel (the preview of a
// light profile shows the light's shape, whatever its strength).
#include "render/shaders/SlotShader.h"

class CalcMaxLightShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void Draw() override {}
    void Load() override;
    void Run();
};
