#include "render/LightEmitter.h"

#include <algorithm>
#include <cmath>

void LightConeScaleOffset(float coneAngle, float innerFraction, float& scale, float& offset)
{
    if (!(coneAngle < 6.2657318f)) {
        scale = 0;
        offset = 1;
        return;
    }
    const float h = coneAngle / 2, i = innerFraction * h;
    scale = 1.0f / std::max(std::cos(i) - std::cos(h), 0.0001f);
    offset = -std::cos(h) * scale;
}

float LightFadeEnd(float range)
{
    return std::max(10 * range, 240.0f);
}
