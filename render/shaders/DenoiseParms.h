#pragma once

#include "render/shaders/ShaderParms.h"

// The denoise pass's constant block.
class DenoiseParms final : public ShaderParms
{
public:
    void Reset() override
    {
        for (float& f : values)
            f = 9999999.0f;
    }

    float values[4] = {};
};
