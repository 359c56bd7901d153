#pragma once

#include "render/shaders/ShaderParms.h"

// The rectangle copy's constant block: screen transform, then texture transform, each transposed.
class CopyRectParms final : public ShaderParms
{
public:
    void Reset() override
    {
        for (float& f : screenTransform)
            f = 9999999.0f;
        for (float& f : textureTransform)
            f = 9999999.0f;
    }

    float screenTransform[16] = {};
    float textureTransform[16] = {};
};
