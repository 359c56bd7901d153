// Plant symbols: the symbol picture placed by its matrix and tinted; the second pixel program
// writes the symbol's plant-mass group where it covers, for the symbols after it to read.
#include "utils.h"

cbuffer PlantSymbolParms : register(b1)
{
    float4x4 symbolTransform;
    float4 symbolColour;
    float4 symbolGroup;
    float4 symbolDimmed;
};

Texture2D symbol : register(t0);
Texture2D groups : register(t1);
Texture2D massBlend : register(t2);
SamplerState wrapSampler : register(s0);
SamplerState clampSampler : register(s1);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    // The matrix lays the unit square on the plant's top in the design; the view takes it to the screen.
    o.pos = mul(mul(float4(i.pos, 1), symbolTransform), gViewProjection);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    float4 c = symbol.Sample(clampSampler, i.uv) * symbolColour;
    // Where a symbol of the same group lies below, the outline fades into the mass.
    float4 below = groups.Load(int3(i.pos.xy, 0));
    float same = all(abs(below - symbolGroup) < 0.5 / 255) ? 1 : 0;
    float edge = massBlend.Sample(clampSampler, float2(c.a, 0.5)).r;
    c.rgb = lerp(c.rgb, c.rgb * edge, same);
    c.rgb = lerp(c.rgb, float3(0.5, 0.5, 0.5), symbolDimmed.x * 8);
    return c;
}

float4 PS2(ScreenOut i) : SV_Target
{
    float a = symbol.Sample(clampSampler, i.uv).a;
    clip(a - 0.5);
    return symbolGroup;
}
