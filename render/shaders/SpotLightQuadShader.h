#pragma once

// Spot emitters whose pyramid reaches the near plane: one full-screen triangle each, limited by
// the depth test instead of the stencil (slots 34, 35).
#include "render/shaders/SpotLightGeomShader.h"

class SpotLightQuadShader : public SpotLightGeomShader
{
public:
    explicit SpotLightQuadShader(const ShaderSlot& row) : SpotLightGeomShader(row, true) {}
};

class SpotLightShaderQ final : public SpotLightQuadShader
{
public:
    using SpotLightQuadShader::SpotLightQuadShader;
};

class SpotLightShaderQS final : public SpotLightQuadShader
{
public:
    using SpotLightQuadShader::SpotLightQuadShader;
};
