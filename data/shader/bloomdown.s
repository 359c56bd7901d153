// One step down the bloom chain: a 13-tap box of the level above.
#include "utils.h"

cbuffer BloomParms : register(b1)
{
    float2 gStep;
    float gValue;
};

Texture2D source : register(t0);
SamplerState linearSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    float3 c = source.Sample(linearSampler, i.uv).rgb * 0.5;
    c += source.Sample(linearSampler, i.uv + gStep * float2(-1, -1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(1, -1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(-1, 1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(1, 1)).rgb * 0.125;
    return float4(c, 1);
}
