#pragma once

// Composites a picture through the current target set's mask view, tinted by a colour; the
// mirror pass draws its reflections with it.
#include "render/shaders/CopyMaskShaderParms.h"
#include "render/shaders/ScreenPassShader.h"

class CopyMaskShader final : public ScreenPassShader
{
public:
    explicit CopyMaskShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    void Composite(gpu::TextureView* target, gpu::TextureView* source, const float colour[4],
                   float scale);
    CopyMaskShaderParms parms;
};
