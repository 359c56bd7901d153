// The preview background picture over the whole view, from one full-screen triangle.
#include "utils.h"

Texture2D background : register(t0);
SamplerState backgroundSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return background.Sample(backgroundSampler, i.uv);
}
