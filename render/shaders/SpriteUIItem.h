#pragma once

#include "render/shaders/ShaderItem.h"
#include "render/shaders/SpriteUIParms.h"

// One queued screen sprite; blendChoice 1 blends by alpha, 2 adds.
class SpriteUIItem final : public ShaderItem
{
public:
    void Reset() override { parms.Reset(); }

    SpriteUIParms parms;
};
