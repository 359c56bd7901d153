#pragma once

#include "render/shaders/ShaderItem.h"
#include "render/shaders/StripLightParms.h"

// One strip record to draw: both constant blocks.
class StripLightItem final : public ShaderItem
{
public:
    void Reset() override {}

    StripLightParms parms = {};
};
