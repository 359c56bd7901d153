#include "render/shaders/StringLightParms.h"

#include <algorithm>

void StringLightParms::SetEffect(const uint32_t* values, int count)
{
    effectCount = values ? std::clamp(count, 0, kMaxEffectValues) : 0;
    for (int i = 0; i < kMaxEffectValues; ++i)
        effect[i][0] = i < effectCount ? values[i] : 0;
}

void StringLightParms::SetColours(const float (*rgb)[3], int count)
{
    colourCount = rgb ? std::clamp(count, 0, kMaxColours) : 0;
    for (int i = 0; i < kMaxColours; ++i)
        for (int k = 0; k < 4; ++k)
            colours[i][k] = i < colourCount ? (k < 3 ? rgb[i][k] : 1.0f) : 0.0f;
}
