// One step up the bloom chain: a tent of the level below, its alpha the weight that replaces
// that much of the destination.
#include "utils.h"
#include "bloom.h"

Texture2D source : register(t0);

float4 PS(ScreenOut i) : SV_Target
{
    float3 c = source.Sample(linearSampler, i.uv).rgb * 0.25;
    c += source.Sample(linearSampler, i.uv + gStep * float2(-1, 0)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(1, 0)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(0, -1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(0, 1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(-1, -1)).rgb * 0.0625;
    c += source.Sample(linearSampler, i.uv + gStep * float2(1, -1)).rgb * 0.0625;
    c += source.Sample(linearSampler, i.uv + gStep * float2(-1, 1)).rgb * 0.0625;
    c += source.Sample(linearSampler, i.uv + gStep * float2(1, 1)).rgb * 0.0625;
    return float4(c, gValue);
}
