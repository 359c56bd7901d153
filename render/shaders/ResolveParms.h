#pragma once

#include "render/shaders/ShaderParms.h"

// The resolve's constant block: a scale per channel.
class ResolveParms final : public ShaderParms
{
public:
    void Reset() override
    {
        for (float& f : scale)
            f = 9999999.0f;
    }

    float scale[4] = {};
};
