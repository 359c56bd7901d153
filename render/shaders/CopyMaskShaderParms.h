#pragma once

#include "render/shaders/ShaderParms.h"

// The mask composite's constant block: quad transform (transposed), colour, 1 / scale.
class CopyMaskShaderParms final : public ShaderParms
{
public:
    void Reset() override
    {
        for (float& f : transform)
            f = 9999999.0f;
        for (float& f : colour)
            f = 9999999.0f;
        for (float& f : inverseScale)
            f = 9999999.0f;
    }

    float transform[16] = {};
    float colour[4] = {};
    float inverseScale[4] = {};
};
