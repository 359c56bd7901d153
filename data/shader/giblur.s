// Edge-aware blur of the illumination: taps that differ in depth or normal count less.
#include "utils.h"
#include "giinc.h"

cbuffer BlurParms : register(b1)
{
    float2 blurStep;
    float2 blurSpare;
};

Texture2D source : register(t0);
Texture2D linearDepth : register(t1);
Texture2D normals : register(t2);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float depth = linearDepth.Sample(pointSampler, i.uv).r;
    const float3 normal = normals.Sample(pointSampler, i.uv).xyz;
    float4 sum = float4(0, 0, 0, 0);
    float total = 0;
    [unroll] for (int t = -2; t <= 2; ++t) {
        const float2 uv = i.uv + blurStep * t;
        const float w = exp(-abs(linearDepth.Sample(pointSampler, uv).r - depth) * 50) *
                        saturate(dot(normals.Sample(pointSampler, uv).xyz * 2 - 1, normal * 2 - 1));
        sum += source.Sample(pointSampler, uv) * w;
        total += w;
    }
    return total > 0 ? sum / total : source.Sample(pointSampler, i.uv);
}
