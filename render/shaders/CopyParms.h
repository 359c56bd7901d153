#pragma once

#include "render/shaders/ShaderParms.h"

// The copy's constant block: the quad transform, transposed.
class CopyParms final : public ShaderParms
{
public:
    void Reset() override
    {
        for (float& f : transform)
            f = 9999999.0f;
    }

    float transform[16] = {};
};
