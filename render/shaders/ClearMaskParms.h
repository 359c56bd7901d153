#pragma once

#include "render/shaders/ShaderParms.h"

// The mask clear's constant block: the channels to clear (1) or keep (0).
class ClearMaskParms final : public ShaderParms
{
public:
    void Reset() override
    {
        for (float& f : colour)
            f = 9999999.0f;
    }

    float colour[4] = {};
};
