// Full-screen copy of one picture, pixel for pixel.
#include "utils.h"

Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(sourceSampler, i.uv);
}
