// Placeholder of MedianShader (slot 153): the interface its effect will fill.
#include "utils.h"

cbuffer Parms : register(b1)
{
    float4 parms[1];
};

Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(sourceSampler, i.uv) * parms[0].x;
}
