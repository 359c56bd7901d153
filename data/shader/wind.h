// Wind sway of vegetation: a displacement that grows with height above the base.
#ifndef WIND_H
#define WIND_H

float3 WindOffset(float3 worldPos, float heightAboveBase)
{
    const float phase = gTime * 1.7 + worldPos.x * 0.013 + worldPos.z * 0.011;
    const float sway = sin(phase) * gWind * heightAboveBase * 0.01;
    return float3(sway, 0, sway * 0.5);
}

#endif
