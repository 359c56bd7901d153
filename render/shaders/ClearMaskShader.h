#pragma once

// Clears channels of a target through its blend state: destination x (1 - colour), so channels
// given as 1 become 0 and channels given as 0 stay.
#include "render/shaders/ClearMaskParms.h"
#include "render/shaders/ScreenPassShader.h"

class ClearMaskShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Clear(gpu::TextureView* target, const float colour[4]);
    ClearMaskParms parms;
};
