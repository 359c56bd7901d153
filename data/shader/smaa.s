// Placeholder of SmaaShader (slot 70): the interface its effect will fill.
#include "utils.h"
#include "smaa.h"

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
