// Adds one accumulation sample onto the buffer (the blend state adds).
#include "utils.h"

Texture2D source : register(t0);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(pointSampler, i.uv);
}
