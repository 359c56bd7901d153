#pragma once

#include "render/shaders/PointLightParms.h"
#include "render/shaders/ShaderItem.h"

struct LightEmitter;

// One point (or profile) emitter to draw: its constants and the emitter, whose profile texture
// the draw binds.
class PointLightItem final : public ShaderItem
{
public:
    void Reset() override { emitter = nullptr; }

    PointLightParms parms = {};
    const LightEmitter* emitter = nullptr;
};
