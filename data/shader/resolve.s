// Writes a picture scaled per channel (the accumulation's mean, the illumination's average).
#include "utils.h"

cbuffer ResolveParms : register(b1)
{
    float4 resolveScale;
};

Texture2D source : register(t0);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(pointSampler, i.uv) * resolveScale;
}
