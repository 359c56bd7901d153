#pragma once

#include "render/shaders/ShaderParms.h"

// The blend passes' constant block: the weight of the second source in x.
class BlendParms final : public ShaderParms
{
public:
    void Reset() override
    {
        for (float& f : weight)
            f = 9999999.0f;
    }

    float weight[4] = {};
};
