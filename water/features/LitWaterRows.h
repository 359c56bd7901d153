#pragma once

// What lit water features (waterfalls, fountains, jumping jets, water curtains) share of their
// built-in light: its panel rows and the colour it gives the water in the current render.
#include "objects/ObjectHandle.h"

#include <cstdint>
#include <vector>

class PropList;

struct LitWaterSettings
{
    int32_t onTime;
    uint32_t color;
    float brightness, temperature;
    int32_t effect;
    float effectSpeed, effectOffset;
};

// The "Lighting" group at groupId, then on time, filter colour, brightness, colour temperature,
// effect, effect speed and effect offset on the seven ids after it.
void AddLitWaterRows(PropList& rows, int groupId, const wchar_t* className, const LitWaterSettings& light);
// Linear red, green and blue of the light (0, 0, 0 while it is off at the render's hour); water
// shows its light factor times as bright as a lamp of the same setting would.
void LitWaterColour(const LitWaterSettings& light, bool editing, float out[3], float factor = 4.0f);
// The light falls on the particle emitters among a model's effects (the handles that still
// resolve to one); its sounds and fires ignore it.
void LightModelEmitters(const std::vector<ObjectHandle>& effects, const float light[3]);
