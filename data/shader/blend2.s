// Mixes two cube-map faces by a weight.
#include "utils.h"

cbuffer BlendParms : register(b1)
{
    float4 blendWeight; // x: the weight of the second source
};

Texture2D first : register(t0);
Texture2D second : register(t1);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return lerp(first.Sample(pointSampler, i.uv), second.Sample(pointSampler, i.uv), blendWeight.x);
}
