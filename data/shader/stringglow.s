// A soft glow around the lit bulbs, depth-tested against the scene and added to the light.
#include "utils.h"
#include "stringlight.h"

Texture2D glowTexture : register(t0);
Texture2D linearDepth : register(t1);
SamplerState glowSampler : register(s0);

StringOut VS(StringVertex v)
{
    return StringVS(v);
}

float4 PS(StringOut i) : SV_Target
{
    const float r = length(i.uv - 0.5) * 2;
    const float glow = saturate(1 - r) * saturate(1 - r) * i.bulb;
    return float4(i.colour * glow, 0);
}
