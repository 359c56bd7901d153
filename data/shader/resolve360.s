// Resolves a cube of six faces into an equirectangular picture.
#include "utils.h"

TextureCube source : register(t0);
SamplerState linearSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float longitude = (i.uv.x * 2 - 1) * 3.14159265;
    const float latitude = (0.5 - i.uv.y) * 3.14159265;
    const float3 dir = float3(cos(latitude) * sin(longitude), sin(latitude), cos(latitude) * cos(longitude));
    return source.Sample(linearSampler, dir);
}
