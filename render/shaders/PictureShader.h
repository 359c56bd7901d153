#pragma once

// Pictures hung in the design into the G-buffer.
#include "render/shaders/MeshShaderBase.h"

class PictureShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
};
