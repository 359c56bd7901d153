#pragma once

#include "render/shaders/ShaderItem.h"
#include "render/shaders/SpotLightParms.h"

struct LightEmitter;

// One spot emitter to draw: its constants, the emitter (the light object keeps it alive) and
// whether it draws with its shadow map.
class SpotLightItem final : public ShaderItem
{
public:
    void Reset() override { emitter = nullptr; }

    SpotLightParms parms = {};
    const LightEmitter* emitter = nullptr;
    bool shadowed = false;
};
