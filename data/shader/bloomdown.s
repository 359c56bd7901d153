// One step down the bloom chain: a five-tap filter of the level above.
#include "utils.h"
#include "bloom.h"

Texture2D source : register(t0);

float4 PS(ScreenOut i) : SV_Target
{
    float3 c = source.Sample(linearSampler, i.uv).rgb * 0.5;
    c += source.Sample(linearSampler, i.uv + gStep * float2(-1, -1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(1, -1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(-1, 1)).rgb * 0.125;
    c += source.Sample(linearSampler, i.uv + gStep * float2(1, 1)).rgb * 0.125;
    return float4(c, 1);
}
