#pragma once

// Strip lights whose box reaches the near plane: one full-screen triangle per record.
#include "render/shaders/StripLightGeomShader.h"

class StripLightQuadShader : public StripLightGeomShader
{
public:
    explicit StripLightQuadShader(const ShaderSlot& row) : StripLightGeomShader(row, true) {}
};

class StripLightShaderQ final : public StripLightQuadShader
{
public:
    using StripLightQuadShader::StripLightQuadShader;
};
