#pragma once

// The full-screen copy through the screen quad (Shader::DrawScreenQuad); the frame's last step
// and every plain copy between targets of different sizes.
#include "render/shaders/CopyParms.h"
#include "render/shaders/ScreenPassShader.h"

class CopyShader final : public ScreenPassShader
{
public:
    explicit CopyShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    CopyParms parms;
};
